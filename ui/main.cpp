// The program entry: starts the application, shows the window and runs the event loop until the
// window is closed.

#include <QApplication>
#include <memory>

#include "Unit1.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    kvorlan::SetApplicationTitle(QStringLiteral("Kvorlan"));
    kvorlan::TForm1 form(kvorlan::StandardBuild(), std::make_unique<kvorlan::TMessageBoxDialogs>());
    kvorlan::Form1 = &form;
    form.show();
    return application.exec();
}
