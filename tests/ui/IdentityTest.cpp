// Who the program is to the desktop: its names, version, desktop entry and icon.

#include <QGuiApplication>
#include <QIcon>

#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

class IdentityTest : public QObject {
    Q_OBJECT

private slots:
    void namesVersionAndDesktopEntry() {
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("kvorlan"));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Kvorlan"));
        QCOMPARE(ApplicationTitle(), QStringLiteral("Kvorlan"));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral(KVORLAN_VERSION));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.kvorlan.Kvorlan"));
        QVERIFY(QCoreApplication::organizationName().isEmpty());
    }

    // The icon is drawn from its SVG, which needs Qt's SVG engine: a light square of the board and
    // the piece colour show at any size.
    void theIconIsDrawnAtAnySize_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("16") << 16;
        QTest::newRow("48") << 48;
        QTest::newRow("256") << 256;
    }
    void theIconIsDrawnAtAnySize() {
        QFETCH(int, size);
        const QIcon icon = QGuiApplication::windowIcon();
        QVERIFY(!icon.isNull());
        const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY(CountColor(image, image.rect(), clSilver) > 0);
        if (size >= 48) QVERIFY(CountColor(image, image.rect(), RGBColor(128, 64, 0)) > 0);
    }

    void theWindowCarriesTheIcon() {
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm({}, dialogs);
        QCOMPARE(form->windowIcon().pixmap(32, 32).toImage(), ApplicationIcon().pixmap(32, 32).toImage());
    }
};

KVORLAN_UI_TEST_MAIN(IdentityTest)
#include "IdentityTest.moc"
