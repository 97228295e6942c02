// Time of the splash window's shape scan: the application's picture, and pictures whose
// rows break into many runs (stripes, a checkerboard), at the picture's size.
#include "controls/CSplashScreenEx.h"
#include "controls/ResourceImages.h"

#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {

QImage Pattern(const std::function<bool(int x, int y)>& isKey)
{
    QImage image(550, 330, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, isKey(x, y) ? qRgb(255, 0, 255) : qRgb(30, 90, 120));
    return image;
}

void Measure(const char* name, const QImage& picture)
{
    const auto start = std::chrono::steady_clock::now();
    const std::optional<QRegion> region = CSplashScreenEx::CreateRegionFromBitmap(picture, qRgb(255, 0, 255));
    const auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
    std::printf("%-22s %7d rectangles %9.2f ms\n", name, region ? region->rectCount() : 0, elapsed.count());
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    Measure("splash picture", resources::LoadBitmap(resources::IDB_SPLASH));
    Measure("vertical stripes", Pattern([](int x, int) { return x % 4 == 0; }));
    Measure("checkerboard", Pattern([](int x, int y) { return (x + y) % 2 == 0; }));
    return 0;
}
