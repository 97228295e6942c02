#include <QObject>
#include <memory>
std::unique_ptr<QObject> MakeButtonLookTest() { return std::make_unique<QObject>(); }
