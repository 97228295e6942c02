#include <QApplication>
#include <QStringList>
#include <QTest>

#include <memory>

std::unique_ptr<QObject> MakeButtonIconTest();
std::unique_ptr<QObject> MakeButtonLookTest();
std::unique_ptr<QObject> MakeButtonBehaviourTest();

// Runs every test class; "-class NAME" as the first arguments runs only that class, with the
// rest of the arguments (test functions, options) given to it.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QStringList arguments = app.arguments();
    QString only;
    if (arguments.size() > 2 && arguments[1] == QLatin1String("-class")) {
        only = arguments[2];
        arguments.remove(1, 2);
    }
    int failures = 0;
    for (auto make : {&MakeButtonIconTest, &MakeButtonLookTest, &MakeButtonBehaviourTest}) {
        const std::unique_ptr<QObject> test = make();
        if (!only.isEmpty() && only != QLatin1String(test->metaObject()->className()))
            continue;
        failures += QTest::qExec(test.get(), arguments);
    }
    return failures == 0 ? 0 : 1;
}
