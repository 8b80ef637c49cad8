/*
 * Turns the catalogue's JSON text into a CatalogueData and makes each car its own set of slots
 * from it. Parse walks the document section by section through small typed readers; the first bad
 * entry throws CatalogueDataError with the name of the place, so a caller gets a whole catalogue
 * or none. LoadFile hands a file's text to Parse, and Shipped keeps one such result for the rest
 * of the run. CarSlots then builds new slot and part objects out of the constant catalogue, so
 * that a car's lists can be reordered without touching the shared ones.
 */
#include "content/catalogue/CatalogueData.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "content/catalogue/DataFolder.h"
#include "engine/platform/Json.h"

namespace content {

using eng::JsonValue;
using Gameplay::Part;
using Gameplay::PartGroup;
using Gameplay::PartTypesGroup;

namespace {
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw CatalogueDataError("catalogue.json: " + where + ": " + what);
}

// Returns a reference into `v` rather than a copy, so the parsed document has to stay alive while
// the result is in use; Parse holds it in `root` until it returns.
const JsonValue& Need(const JsonValue& v, std::string_view key, const std::string& where) {
    if (!v.Has(key)) Fail(where, "missing \"" + std::string(key) + "\"");
    return v[key];
}
std::string Text(const JsonValue& v, std::string_view key, const std::string& where) {
    const JsonValue& t = Need(v, key, where);
    if (!t.isString()) Fail(where, "\"" + std::string(key) + "\" is not a text");
    return t.asString();
}
// Unlike Text this doesn't throw: a missing key or a value that isn't a text gives an empty
// string.
std::string OptText(const JsonValue& v, std::string_view key) {
    return v[key].isString() ? v[key].asString() : std::string();
}
double Number(const JsonValue& v, std::string_view key, const std::string& where) {
    const JsonValue& n = Need(v, key, where);
    // Appended rather than "…" + string: GCC 12 at -O3 warns falsely (-Wrestrict) on that form.
    if (!n.isNumber()) Fail(where, std::string("\"").append(key).append("\" is not a number"));
    return n.asFloat();
}
// A price of 12.5 is refused here, not cut down to 12.
int Int(const JsonValue& v, std::string_view key, const std::string& where) {
    const JsonValue& n = Need(v, key, where);
    if (!n.isInt()) Fail(where, "\"" + std::string(key) + "\" is not a whole number");
    return static_cast<int>(n.asInt());
}
// The length is checked before the elements are touched, so a list of two numbers ends in the
// error and is never indexed past its end.
eng::vec3 Vec3(const JsonValue& v, const std::string& where) {
    if (!v.isList() || v.size() != 3 || !v[0].isNumber() || !v[1].isNumber() || !v[2].isNumber())
        Fail(where, "expected a list of three numbers");
    return {static_cast<float>(v[0].asFloat()), static_cast<float>(v[1].asFloat()),
            static_cast<float>(v[2].asFloat())};
}
// The key must be there, but its list may be empty: the loops over it then simply add nothing.
const JsonValue::List& List(const JsonValue& v, std::string_view key, const std::string& where) {
    const JsonValue& l = Need(v, key, where);
    if (!l.isList()) Fail(where, "\"" + std::string(key) + "\" is not a list");
    return l.asList();
}

// Starts from GarageCameraConfig's own defaults and overwrites just the keys that are present, so
// {"distance": 5} changes the distance alone. No camera at all gives the plain defaults, while a
// camera that isn't an object is an error.
Gameplay::GarageCameraConfig Camera(const JsonValue& v, const std::string& where) {
    Gameplay::GarageCameraConfig c;
    if (v.isNull()) return c;
    if (!v.isMap()) Fail(where, "\"camera\" is not an object");
    if (v.Has("xAngle")) c.xAngle = static_cast<float>(Number(v, "xAngle", where));
    if (v.Has("startYAngle")) c.startYAngle = static_cast<float>(Number(v, "startYAngle", where));
    if (v.Has("distance")) c.distance = static_cast<float>(Number(v, "distance", where));
    if (v.Has("lookAtOffset")) c.lookAtOffset = Vec3(v["lookAtOffset"], where + " lookAtOffset");
    return c;
}

// A part without an interaction gets the default menu. Once the object is there, its "type" is
// required.
Gameplay::InteractionMenu Interaction(const JsonValue& v, const std::string& where) {
    using T = Gameplay::InteractionMenu::InteractionType;
    Gameplay::InteractionMenu menu;
    if (v.isNull()) return menu;
    // The texts accepted in the file. A new interaction type needs a row here, or parts that use
    // it are refused as unknown; the comparison is by exact spelling and case.
    static const std::pair<const char*, T> kinds[] = {{"None", T::None},
                                                      {"Opening", T::Opening},
                                                      {"ChangeSuspensionSpring", T::ChangeSuspensionSpring},
                                                      {"WheelOffset", T::WheelOffset},
                                                      {"AddMotorPower", T::AddMotorPower}};
    std::string kind = Text(v, "type", where);
    auto it = std::find_if(std::begin(kinds), std::end(kinds), [&](auto& k) { return kind == k.first; });
    if (it == std::end(kinds)) Fail(where, "unknown interaction type " + kind);
    menu.interactionType = it->second;
    // A value is demanded only for the type that uses it: "Opening" can't do without openingAngle,
    // and a motorPower written beside it is ignored.
    if (menu.interactionType == T::Opening)
        menu.OpeningAngle = Vec3(Need(v, "openingAngle", where), where + " openingAngle");
    if (menu.interactionType == T::AddMotorPower)
        menu.MotorPowerAddingValue = static_cast<float>(Number(v, "motorPower", where));
    return menu;
}

PartTypesGroup Area(const JsonValue& v, std::size_t index) {
    // Until the name has been read, the position in the list is the one thing an error can point
    // to; after that `where` switches to the name.
    std::string where = "area " + std::to_string(index);
    PartTypesGroup area;
    area.name = Text(v, "name", where);
    where = "area " + area.name;
    auto type = Gameplay::PartTypeFromName(Text(v, "type", where));
    // None is a known type name but is refused as well, because the area's type is handed down to
    // its slots and parts below.
    if (!type || *type == Part::PartType::None) Fail(where, "unknown area type " + Text(v, "type", where));
    area.groupType = *type;
    area.depthSummarized = static_cast<float>(Number(v, "depthSummarized", where));
    area.cameraConfig = Camera(v["camera"], where);
    for (auto& s : List(v, "slots", where)) {
        auto slot = std::make_shared<PartGroup>();
        slot->GroupName = Text(s, "group", where + " slot");
        std::string slotWhere = "slot " + slot->GroupName;
        slot->Dependency = OptText(s, "dependency");
        slot->partType = area.groupType;
        // An absent multiplier leaves the default that PartGroup sets for itself.
        if (s.Has("deliveryMultiplier"))
            slot->deliveryMultiplier = static_cast<float>(Number(s, "deliveryMultiplier", slotWhere));
        if (s.Has("priceMultiplier"))
            slot->priceMultiplier = static_cast<float>(Number(s, "priceMultiplier", slotWhere));
        for (auto& p : List(s, "parts", slotWhere)) {
            auto part = std::make_shared<Part>();
            part->Name = Text(p, "name", slotWhere + " part");
            std::string partWhere = "part " + part->Name;
            part->Description = OptText(p, "description");
            part->Price = Int(p, "price", partWhere);
            part->Mass = Int(p, "mass", partWhere);
            part->partType = area.groupType;
            part->interactionMenu = Interaction(p["interaction"], partWhere);
            // The part points back at its slot by address. This holds after the move into
            // area.parts, since moving the shared_ptr leaves the PartGroup where it is on the
            // heap. The slot has to outlive any use of this pointer.
            part->partGroup = slot.get();
            slot->Parts.push_back(std::move(part));
        }
        area.parts.push_back(std::move(slot));
    }
    return area;
}
}  // namespace

// All five top-level lists are required, though each may be empty. Everything is gathered in a
// local `data`, which is dropped when any reader throws.
CatalogueData CatalogueData::Parse(std::string_view jsonText) {
    JsonValue root = eng::Json::Parse(jsonText);
    if (!root.isMap()) Fail("document", "not a JSON object");
    CatalogueData data;
    std::size_t i = 0;
    for (auto& a : List(root, "areas", "document")) data.areas.push_back(Area(a, i++));
    for (auto& t : List(root, "tools", "document")) {
        ToolData tool;
        tool.name = Text(t, "name", "tool");
        for (auto& u : List(t, "unlocks", "tool " + tool.name)) {
            if (!u.isString()) Fail("tool " + tool.name, "an unlocked slot is not a text");
            tool.unlocks.push_back(u.asString());
        }
        data.tools.push_back(std::move(tool));
    }
    for (auto& c : List(root, "cars", "document")) {
        CarData car;
        car.name = Text(c, "name", "car");
        std::string where = "car " + car.name;
        car.shape = Text(c, "shape", where);
        car.baseMass = Int(c, "baseMass", where);
        std::string drive = Text(c, "drivetrain", where);
        using D = Gameplay::CarForAssembling::Drivetrain;
        // The spelling must match exactly, so "fwd" is an error. Fail never returns, which is why
        // the chain needs no fallback value: no car passes with a drivetrain that the file didn't
        // state.
        if (drive == "FWD")
            car.drivetrain = D::FWD;
        else if (drive == "RWD")
            car.drivetrain = D::RWD;
        else if (drive == "AWD")
            car.drivetrain = D::AWD;
        else
            Fail(where, "unknown drivetrain " + drive);
        car.paintMaterial = Text(c, "paintMaterial", where);
        for (auto& p : c["prefer"].asList()) car.prefer.push_back(p.asString());
        for (auto& p : List(c, "colors", where)) {
            PaintData paint;
            paint.name = Text(p, "name", where + " colour");
            paint.color = Vec3(Need(p, "color", where), where + " colour " + paint.name);
            car.colors.push_back(std::move(paint));
        }
        data.cars.push_back(std::move(car));
    }
    for (auto& g : List(root, "garages", "document")) {
        GarageData garage;
        garage.scene = Text(g, "scene", "garage");
        std::string where = "garage " + garage.scene;
        garage.name = Text(g, "name", where);
        garage.size = Vec3(Need(g, "size", where), where + " size");
        garage.wall = Vec3(Need(g, "wall", where), where + " wall");
        garage.floor = Vec3(Need(g, "floor", where), where + " floor");
        garage.accent = Vec3(Need(g, "accent", where), where + " accent");
        garage.camera = Camera(g["camera"], where);
        data.garages.push_back(std::move(garage));
    }
    // The braces evaluate from left to right, so an entry lacking both fields is reported for its
    // name first.
    for (auto& c : List(root, "customers", "document"))
        data.customers.push_back({Text(c, "name", "customer"), Text(c, "photo", "customer")});
    return data;
}

std::string CatalogueData::ShippedPath() {
    return DataFolder() + "/catalogue.json";
}

// Throws when the file can't be opened, and passes on whatever Parse throws about its content.
CatalogueData CatalogueData::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw CatalogueDataError("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

// The file is read on the first call and the result lives until the program ends, so references to
// it may be kept. If that load throws, the static stays unset and the next call tries again.
const CatalogueData& CatalogueData::Shipped() {
    static const CatalogueData data = LoadFile(ShippedPath());
    return data;
}

// Flattens the areas into one list, in catalogue order, so a slot's area can be told only by its
// partType. The parts are copied too, as a car's part must point to the car's slot.
std::vector<std::shared_ptr<PartGroup>> CarSlots(const CatalogueData& data, const CarData& car) {
    std::vector<std::shared_ptr<PartGroup>> out;
    for (auto& area : data.areas)
        for (auto& slot : area.parts) {
            auto copy = std::make_shared<PartGroup>(*slot);
            // The copied group still shares its parts with the catalogue. Clearing drops these
            // pointers only; the catalogue's own list keeps the parts.
            copy->Parts.clear();
            for (auto& part : slot->Parts) {
                auto p = std::make_shared<Part>(*part);
                // The copy still carries the address of the catalogue's slot, so it must be turned
                // to the new one.
                p->partGroup = copy.get();
                copy->Parts.push_back(std::move(p));
            }
            auto preferred = [&](const std::shared_ptr<Part>& p) {
                return std::any_of(car.prefer.begin(), car.prefer.end(),
                                   [&](auto& key) { return p->Name.find(key) != std::string::npos; });
            };
            // Stable, so the catalogue's order holds within both halves: with "Sport" preferred,
            // the parts A, Sport B, C, Sport D become Sport B, Sport D, A, C. The order of the
            // keys in `prefer` has no effect, and an empty `prefer` changes nothing.
            std::stable_partition(copy->Parts.begin(), copy->Parts.end(), preferred);
            out.push_back(std::move(copy));
        }
    return out;
}

}  // namespace content
