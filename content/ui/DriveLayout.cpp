/*
 * Builds the object trees for the test drive's screen and popup, the part-rubbing minigame and the
 * chase camera, and registers them as resources. The three UI builders put a connector on the root
 * and store in its fields the texts, buttons and rectangles it works with. Pedal and wheel
 * pictures are painted in code on a canvas and turned into sprites. Steering and rubbing use
 * invisible images as wide touch areas, and the wheel picture and progress bar lying over them
 * give up their raycastTarget so that the touch gets through.
 */
#include "content/ui/DriveLayout.h"

#include <cmath>
#include <memory>

#include "content/pictures/Canvas2D.h"
#include "content/track/TestTrackGenerator.h"
#include "content/ui/UiKit.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/localization/TranslateText.h"
#include "game/screens/minigame/FixPartMinigameState.h"
#include "game/screens/testdrive/TestDrivePopupState.h"
#include "game/screens/testdrive/TestDriveState.h"
#include "game/ui/widgets/ProgressBar.h"
#include "game/ui/widgets/SimpleRepeatButton.h"
#include "game/workshop/camera/CarTuningCamera.h"
#include "game/workshop/camera/WorkshopDragArea.h"

namespace content::ui {

namespace {
using Common::Localization::TranslateText;
using eng::vec2;
using eng::vec4;
constexpr float PI = 3.14159265f;

// Wraps the whole canvas in a sprite with its pivot in the middle, so a picture that is turned
// spins about its own centre.
std::shared_ptr<const eng::Sprite> Picture(const Canvas2D& canvas) {
    auto texture = canvas.ToTexture();
    return eng::Sprite::Create(
        texture, eng::Rect(0, 0, static_cast<float>(canvas.width()), static_cast<float>(canvas.height())),
        {0.5f, 0.5f}, 100.0f);
}

// A sporty three-spoke wheel seen from the driver's seat, with a mark at the top so a turn shows.
std::shared_ptr<const eng::Sprite> SteeringWheelPicture() {
    // Painted on the first call and shared afterwards. PedalPicture has no such store because its
    // result depends on the plate colour.
    static std::shared_ptr<const eng::Sprite> sprite = [] {
        constexpr int S = 256;
        const vec2 c{S / 2.0f, S / 2.0f};
        Canvas2D canvas(S, S);
        const vec4 rim{0.16f, 0.17f, 0.19f, 1}, rimLight{0.3f, 0.31f, 0.34f, 1}, spoke{0.5f, 0.52f, 0.55f, 1};
        auto ring = [&](float inner, float outer, vec4 color) {
            // Tests each point's distance from the centre, so a ring is whatever lies between the
            // two radii.
            canvas.Fill(
                {0, 0}, {float(S), float(S)},
                [&, inner, outer](float x, float y) {
                    float d = std::hypot(x - c.x, y - c.y);
                    return d >= inner && d <= outer;
                },
                color);
        };
        // Later shapes cover earlier ones, so the order matters. The light ring (104 to 117)
        // leaves dark edges of the rim (98 to 124) on both sides.
        ring(98, 124, rim);
        ring(104, 117, rimLight);
        // Angles run counter-clockwise with y upwards. The first spoke points straight down at 270
        // degrees; the others would stand at 30 and 150 degrees, but the 0.2 radians (about 11.5
        // degrees) lower them to about 18.5 and 161.5.
        for (float a : {PI / 2 + PI, PI / 2 + PI + 2 * PI / 3 - 0.2f, PI / 2 + PI - 2 * PI / 3 + 0.2f}) {
            const vec2 dir{std::cos(a), std::sin(a)};
            // A length of 108 carries the spoke past the rim's inner radius of 98, so no gap shows
            // where they join.
            canvas.Line(c, c + dir * 108.0f, 26, spoke);
        }
        // The hub goes on after the spokes and hides where they meet.
        canvas.Circle(c, 42, rim);
        canvas.Circle(c, 34, spoke);
        canvas.Circle(c, 14, vec4(0.82f, 0.855f, 0.506f, 1));
        // The mark runs from 98 to 126 above the centre: across the whole rim and 2 pixels beyond
        // it, still inside the canvas.
        canvas.RoundedRect({c.x - 9, S - 30.0f}, {c.x + 9, S - 2.0f}, 4, vec4(0.95f, 0.45f, 0.1f, 1));
        return Picture(canvas);
    }();
    return sprite;
}

// A pedal plate with grip ridges.
std::shared_ptr<const eng::Sprite> PedalPicture(vec4 plate) {
    constexpr int W = 128, H = 224;
    Canvas2D canvas(W, H);
    // The dark shape is inset by 4 and the coloured one by 12, which leaves a dark border 8 pixels
    // wide.
    canvas.RoundedRect({4, 4}, {W - 4.0f, H - 4.0f}, 22, vec4(0.12f, 0.12f, 0.13f, 1));
    canvas.RoundedRect({12, 12}, {W - 12.0f, H - 12.0f}, 16, plate);
    for (int k = 0; k < 6; ++k) {
        // Ridges start at 40, 68 and so on up to 180; the last ends at 189, inside the plate's top
        // edge at 212.
        float y = 40.0f + k * 28.0f;
        canvas.RoundedRect({26, y}, {W - 26.0f, y + 9}, 4, vec4(0.12f, 0.12f, 0.13f, 0.85f));
    }
    return Picture(canvas);
}

// Puts the picture and the repeat button on one object, hangs the caption below it and returns the
// button for the connector. The caption plate ignores touches, so only the pedal is meant to
// react.
GameUI::SimpleRepeatButton* Pedal(eng::Transform* parent, const char* name, vec2 anchor, vec2 size,
                                  vec2 position, vec4 plate, Words caption) {
    auto* go = Node(parent, name);
    Place(go, anchor, size, position);
    auto* image = go->AddComponent<eng::Image>();
    image->SetSprite(PedalPicture(plate));
    auto* button = go->AddComponent<GameUI::SimpleRepeatButton>();
    button->pressedColor = {0.7f, 0.7f, 0.7f, 1};
    // The caption sits on the track below the pedal: a plate keeps it readable on grass and sky.
    auto* captionPlate = Node(go->transform(), "CaptionPlate");
    Place(captionPlate, {0.5f, 0}, {size.x + 20, 56}, {0, -34});
    Panel(captionPlate, palette::kVeil)->raycastTarget = false;
    auto* label = Node(captionPlate->transform(), "Caption");
    Fill(label);
    Label(label, caption, 36, palette::kLightText);
    return button;
}

eng::GameObject* TestDriveScreen() {
    auto* root = Node(nullptr, "TestDriveScreen");
    Fill(root);
    auto* connector = root->AddComponent<TestDriveStateConnector>();

    auto* plate = Node(root->transform(), "DistancePlate");
    // Starts 150 units below the top edge, which is the height of the shared top bar, so the two
    // do not overlap.
    Place(plate, {0.5f, 1}, {520, 84}, {0, -150}, {0.5f, 1});
    Panel(plate, vec4(0.05f, 0.07f, 0.09f, 0.6f));
    auto* distance = Node(plate->transform(), "distanceText");
    Fill(distance, 16, 4, 16, 4);
    connector->distanceText = Label(distance, "", 46, palette::kLightText);

    // The speedometer in the free top-right corner, in the distance plate's style: the number large,
    // the unit small under it.
    auto* speedo = Node(root->transform(), "SpeedPlate");
    Place(speedo, {1, 1}, {230, 140}, {-24, -24}, {1, 1});
    Panel(speedo, vec4(0.05f, 0.07f, 0.09f, 0.6f))->raycastTarget = false;
    auto* speed = Node(speedo->transform(), "speedText");
    // From the top of the 140-unit plate the number takes 6 to 86, and the unit below it 92 to
    // 132.
    Place(speed, {0.5f, 1}, {210, 80}, {0, -6}, {0.5f, 1});
    connector->speedText = Label(speed, "0", 64, palette::kLightText);
    connector->speedText->raycastTarget = false;
    auto* unit = Node(speedo->transform(), "speedUnit");
    Place(unit, {0.5f, 0}, {210, 40}, {0, 8}, {0.5f, 0});
    // The label is made empty; its words come from the TranslateText put on the same object, which
    // holds the key and the default text.
    auto* unitLabel = Label(unit, "", 28, palette::kLightText);
    unitLabel->raycastTarget = false;
    unit->AddComponent<TranslateText>("testdrive.speed.unit", "公里/小时");

    // Right thumb: brake (which also reverses) and gas; left thumb: the wheel.
    connector->brakePedal = Pedal(root->transform(), "brakePedal", {1, 0}, {170, 250}, {-330, 190},
                                  vec4(0.86f, 0.3f, 0.27f, 1), Words{"testdrive.brake", "刹车/倒车"});
    // With positions taken as centres, both pedals stand on the same line: 190 - 125 = 65 for the
    // brake and 225 - 160 = 65 for the gas. Sideways the brake ends 245 from the right edge and
    // the gas begins at 220, leaving 25 between them. Changing a height means moving its centre by
    // half as much.
    connector->gasPedal = Pedal(root->transform(), "gasPedal", {1, 0}, {180, 320}, {-130, 225},
                                palette::kGood, Words{"testdrive.gas", "油门"});

    auto* area = Node(root->transform(), "steeringWheel");
    Place(area, {0, 0}, {420, 420}, {250, 250});
    auto* catcher = area->AddComponent<eng::Image>();
    catcher->color = vec4(1, 1, 1, 0);  // the whole square takes the thumb, not only the rim
    connector->steeringWheel = area->AddComponent<GameUI::SimpleRepeatButton>();
    // Both button colours keep alpha 0 like the catcher's own, so the square stays unseen whether
    // pressed or not.
    connector->steeringWheel->baseColor = vec4(1, 1, 1, 0);
    connector->steeringWheel->pressedColor = vec4(1, 1, 1, 0);
    // The picture is a child of the touch area, so it can be turned while the area under the thumb
    // stays still.
    auto* picture = Node(area->transform(), "steeringWheelImage");
    Place(picture, {0.5f, 0.5f}, {380, 380});
    auto* wheel = picture->AddComponent<eng::Image>();
    wheel->SetSprite(SteeringWheelPicture());
    wheel->raycastTarget = false;
    connector->steeringWheelImage = Rect(picture);
    return root;
}

eng::GameObject* TestDrivePopup() {
    auto* root = Node(nullptr, "TestDrivePopup");
    Fill(root);
    auto* connector = root->AddComponent<TestDrivePopupStateConnector>();
    auto* panel = Node(root->transform(), "Panel");
    Place(panel, {0.5f, 0.5f}, {820, 520}, {0, -40});
    Panel(panel, palette::kPanel);

    auto* title = Node(panel->transform(), "Title");
    Place(title, {0.5f, 1}, {760, 90}, {0, -30}, {0.5f, 1});
    Label(title, Words{"testdrive.popup.title", "整车检测"}, 52);
    auto* body = Node(panel->transform(), "Body");
    Place(body, {0.5f, 1}, {740, 130}, {0, -125}, {0.5f, 1});
    Label(body, Words{"testdrive.popup.body", "付费立即查看所有零件的状况，或者开车试驾来免费检测。"}, 34,
          vec4(0.3f, 0.3f, 0.3f, 1));

    auto* pay = Node(panel->transform(), "analysisButton");
    // Centres at -185 and 185 with a width of 340 leave a gap of 30 between the two buttons.
    Place(pay, {0.5f, 0}, {340, 130}, {-185, 110});
    // The button gets no caption of its own: the text is a separate child, so that the connector
    // can hold its TranslateText and have the cost put in place of {0}.
    connector->analysisButton = MakeButton(pay, "", palette::kHighlight, 40);
    auto* payText = Node(pay->transform(), "Text");
    Fill(payText, 12, 6, 12, 6);
    Label(payText, "", 40);
    connector->analysisButtonText = payText->AddComponent<TranslateText>("testdrive.analysis", "检测 ({0}$)");

    auto* drive = Node(panel->transform(), "testDriveButton");
    Place(drive, {0.5f, 0}, {340, 130}, {185, 110});
    connector->testDriveButton = MakeButton(drive, Words{"testdrive.drive", "试驾"}, palette::kMain, 40);
    return root;
}
// The whole screen is the rubbing area; a hint sits where the thumb does not cover it.
eng::GameObject* FixPartMinigame() {
    auto* root = Node(nullptr, "FixPartMinigame");
    Fill(root);
    auto* connector = root->AddComponent<FixPartMinigameStateConnector>();
    auto* drag = Node(root->transform(), "dragButton");
    // Made before the hint and the progress widgets, so the rubbing area lies beneath them.
    Fill(drag);
    drag->AddComponent<eng::Image>()->color = vec4(1, 1, 1, 0);
    connector->dragButton = drag->AddComponent<Gameplay::WorkshopDragArea>();
    auto* hint = Node(root->transform(), "hint");
    Place(hint, {0.5f, 0}, {760, 84}, {0, 60}, {0.5f, 0});
    Panel(hint, palette::kVeil);
    auto* text = Node(hint->transform(), "Text");
    Fill(text, 16, 4, 16, 4);
    Label(text, Words{"minigame.hint", "用手指擦拭零件，把它修好"}, 38, palette::kLightText);
    hint->GetComponent<eng::Image>()->raycastTarget = false;

    auto* track = Node(root->transform(), "progressTrack");
    // Measured from the bottom edge, the hint takes 60 to 144, this bar 170 to 206 and the text
    // above it 212 to 272.
    Place(track, {0.5f, 0}, {760, 36}, {0, 170}, {0.5f, 0});
    // Track, fill and progress text ignore touches, so a rub that crosses them still reaches the
    // drag area.
    Panel(track, palette::kShade)->raycastTarget = false;
    auto* fill = Node(track->transform(), "progressFill");
    Panel(fill, palette::kHighlight)->raycastTarget = false;
    auto* bar = track->AddComponent<GameUI::ProgressBar>();
    bar->fill = Rect(fill);
    bar->SetProgress(0);
    connector->progressBar = bar;
    auto* share = Node(root->transform(), "progressText");
    Place(share, {0.5f, 0}, {760, 60}, {0, 212}, {0.5f, 0});
    connector->progressText = Label(share, "", 36, palette::kLightText);
    connector->progressText->raycastTarget = false;
    return root;
}
}  // namespace

// The drive's chase camera: the track's sky behind the car, a little wider than the workshop's lens.
eng::GameObject* TestDriveCamera() {
    auto* go = eng::GameObject::Create("TestDriveCamera");
    auto* camera = go->AddComponent<eng::Camera>();
    camera->fieldOfView = 60;
    // Sky colour and far plane come from the track generator, so a change to the track's sky or
    // view distance reaches the camera without an edit here.
    camera->backgroundColor = eng::vec4(TestTrackGenerator::SkyColour(), 1);
    camera->farClipPlane = TestTrackGenerator::VIEW_DISTANCE;
    auto* chase = go->AddComponent<Gameplay::CarTuningCamera>();
    chase->FollowDistance = 6;
    chase->FollowHeight = 2.2f;
    return go;
}

void RegisterDriveLayout() {
    RegisterTemplate("TestDriveCamera", TestDriveCamera);
    RegisterTemplate("UI/FixPartMinigame", FixPartMinigame);
    RegisterTemplate("UI/TestDriveScreen", TestDriveScreen);
    RegisterTemplate("UI/TestDrivePopup", TestDrivePopup);
}

}  // namespace content::ui
