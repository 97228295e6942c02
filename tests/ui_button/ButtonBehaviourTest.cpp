#include <QObject>
#include <memory>
std::unique_ptr<QObject> MakeButtonBehaviourTest() { return std::make_unique<QObject>(); }
