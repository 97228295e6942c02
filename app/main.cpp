// The application's entry: the single-instance guard is claimed first, then the
// application object runs its start-up and, when that succeeds, the event loop.
#include "app/CDorvaneApp.h"
#include "app/SingleInstanceGuard.h"

namespace {
SingleInstanceGuard instanceGuard;
}

int main(int argc, char** argv)
{
    CDorvaneApp application(argc, argv);
    // A start-up that ends early (a second instance, a window that could not be built)
    // ends the process with 1.
    if (!application.InitInstance(instanceGuard))
        return 1;
    return CDorvaneApp::exec();
}
