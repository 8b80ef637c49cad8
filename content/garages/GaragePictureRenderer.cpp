#include "content/garages/GaragePictureRenderer.h"

#include "content/garages/GarageGenerator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/economy/CatalogueTools.h"
#include "game/economy/GarageConfig.h"

namespace content {

namespace {
constexpr int PICTURE_LAYER = 30;  // seen by the picture camera only
}

std::vector<std::shared_ptr<eng::Sprite>> GaragePictureRenderer::RenderAll(
    const CatalogueData& data, const std::vector<std::shared_ptr<Gameplay::CarModel>>& cars) {
    std::vector<std::shared_ptr<eng::Sprite>> out;
    eng::Renderer* renderer = eng::Renderer::Current();
    if (renderer == nullptr || !renderer->hasGL() || cars.empty()) return out;
    auto target = eng::RenderTexture::Create(WIDTH, HEIGHT);
    for (std::size_t i = 0; i < data.garages.size(); ++i) {
        const GarageData& g = data.garages[i];
        // Built apart from everything else the scene holds, and gone again before the next frame.
        eng::GameObject* garage =
            GarageGenerator::Build(g, static_cast<int>(i), static_cast<int>(data.tools.size()));
        auto* config = garage->GetComponent<Gameplay::GarageConfig>();
        const auto& model = cars[i % cars.size()];
        eng::GameObject* car = model->carTemplate->Instantiate(config->carPivot.Get());
        if (!model->colorVariations.empty())
            Gameplay::CatalogueTools::ApplyColorToCar(
                car, model->colorVariations[i % model->colorVariations.size()]);
        auto* cameraObject = eng::GameObject::Create("GaragePictureCamera", garage->transform());
        auto* camera = cameraObject->AddComponent<eng::Camera>();
        camera->fieldOfView = 55;
        camera->nearClipPlane = 0.1f;
        camera->backgroundColor = eng::vec4(0.2f, 0.22f, 0.25f, 1);
        camera->SetTargetTexture(target);
        garage->SetLayerRecursively(PICTURE_LAYER);
        camera->cullingMask = 1u << PICTURE_LAYER;
        // From the front right corner, above head height, so that the lift, the car, the shelves and
        // the tool boards on the back wall are all in view.
        cameraObject->transform()->SetPosition({3.4f + g.size.x * 0.04f, 2.6f, 4.6f + g.size.z * 0.04f});
        cameraObject->transform()->LookAt(eng::vec3(-0.5f, 0.9f, -1.2f));
        bool drawn = renderer->RenderCamera(*camera);
        auto texture = eng::Texture2D::Create(WIDTH, HEIGHT);
        drawn = drawn && texture->ReadPixels(*target);
        eng::Object::DestroyImmediate(garage);
        if (!drawn) return {};
        texture->Apply();
        out.push_back(eng::Sprite::Create(texture));
    }
    return out;
}

}  // namespace content
