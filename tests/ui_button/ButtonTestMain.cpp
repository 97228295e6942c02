#include <QApplication>
#include <QTest>

#include <memory>
#include <vector>

std::unique_ptr<QObject> MakeButtonIconTest();
std::unique_ptr<QObject> MakeButtonLookTest();
std::unique_ptr<QObject> MakeButtonBehaviourTest();

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    int failures = 0;
    for (auto make : {&MakeButtonIconTest, &MakeButtonLookTest, &MakeButtonBehaviourTest}) {
        const std::unique_ptr<QObject> test = make();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
