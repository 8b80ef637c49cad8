// Writes PNG views of every car of the shipped catalogue from four sides, drawn by the software
// rasterizer: car_preview OUTPUT_FOLDER
#include <cmath>
#include <cstdio>
#include <string>

#include "content/cars/CarGeometry.h"
#include "content/catalogue/CatalogueData.h"
#include "tools/preview/SoftRaster.h"

#include <stb_image_write.h>
#include <vector>

// Each car gets one PNG of 1280 by 800, a two-by-two montage of its four views, named after the
// car in the output folder, or in the current folder when no argument is given.
int main(int argc, char** argv) {
    std::string out = argc > 1 ? argv[1] : ".";
    const auto& data = content::CatalogueData::Shipped();
    for (auto& car : data.cars) {
        auto slots = content::CarSlots(data, car);
        auto geometry = content::CarGeometry::Make(car.shape, slots);
        glm::vec4 paint(car.colors[0].color, 1);
        const float angles[] = {35, 145, 215, 325};
        std::vector<glm::u8vec4> montage(1280 * 800);
        int view = 0;
        for (float yaw : angles) {
            // A new rasterizer for each view starts with an empty depth buffer, which SetCamera
            // does not reset.
            preview::SoftRaster r(640, 400, {0.62f, 0.72f, 0.8f});
            float a = glm::radians(yaw);
            // The distance grows with the car's length, so long and short cars fill a similar part
            // of the picture.
            float dist = geometry.dims.length * 1.35f;
            r.SetCamera({std::sin(a) * dist, 2.2f, std::cos(a) * dist}, {0, 0.7f, 0}, 40);
            content::MeshData floor;
            for (auto& [name, piece] : geometry.chassis) {
                glm::vec4 tint = piece.material == "CarPaint" ? paint : glm::vec4(1);
                r.Draw(*piece.mesh, glm::mat4(1), tint);
            }
            for (auto& [slot, models] : geometry.variants) {
                // The first model stands for its slot, so the list must not be empty.
                const auto& m = models.front();
                glm::mat4 model = glm::translate(glm::mat4(1), m.position) * glm::mat4_cast(m.rotation);
                glm::vec4 tint = m.mesh.material == "CarPaint" ? paint : glm::vec4(1);
                r.Draw(*m.mesh.mesh, model, tint);
            }
            // Views fill the montage row by row: view 3 starts at (640, 400), so its pixel (10,
            // 20) lands at index 420 * 1280 + 650 = 538250.
            int ox = (view % 2) * 640, oy = (view / 2) * 400;
            for (int y = 0; y < 400; ++y)
                for (int x = 0; x < 640; ++x) montage[(oy + y) * 1280 + ox + x] = r.pixels()[y * 640 + x];
            std::printf("%s yaw %d covered=%d\n", car.name.c_str(), static_cast<int>(yaw), r.CoveredPixels());
            ++view;
        }
        std::string path = out + "/" + car.name + ".png";
        stbi_write_png(path.c_str(), 1280, 800, 4, montage.data(), 1280 * 4);
    }
    return 0;
}
