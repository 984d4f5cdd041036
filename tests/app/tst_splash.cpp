/*
 * Tests the splash dialog as a user meets it. Any of several keys, or a left click on its movie
 * label, hides it. Its timer starts only once the dialog is shown, and it ends exec() with
 * Accepted. Showing it steps the movie label through its frames and back to frame zero. Each test
 * builds its own parentless dialog and waits for the window to be exposed before sending input.
 */
#include "app/windows/fSplash.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class TestSplash : public QObject
{
    Q_OBJECT

private slots:
    // Each row carries a key as an int, which the test casts back to Qt::Key.
    void closesOnAnyKey_data();
    void closesOnAnyKey();
    void closesOnAClick();
    void closesByItsTimerOnceShown();
    void animationMovesThroughTheFrames();
};

void TestSplash::closesOnAnyKey_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("letter") << int(Qt::Key_A);
    QTest::newRow("escape") << int(Qt::Key_Escape);
    QTest::newRow("enter") << int(Qt::Key_Return);
}

void TestSplash::closesOnAnyKey()
{
    QFETCH(int, key);
    TfrmSplash splash(nullptr);
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QTest::keyClick(&splash, Qt::Key(key));
    // QTRY_VERIFY polls, so a close that lands after keyClick returns still passes.
    QTRY_VERIFY(!splash.isVisible());
}

void TestSplash::closesOnAClick()
{
    TfrmSplash splash(nullptr);
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    // The click lands on the movie area, which passes it to the window.
    QTest::mouseClick(splash.findChild<QLabel*>(QStringLiteral("movieArea")), Qt::LeftButton);
    QTRY_VERIFY(!splash.isVisible());
}

void TestSplash::closesByItsTimerOnceShown()
{
    // A 150 ms interval keeps the modal exec() below short; the last check here covers the 6000 ms
    // default.
    TfrmSplash splash(nullptr, 150);
    auto* timer = splash.findChild<QTimer*>(QStringLiteral("tmrSplash"));
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 150);
    QVERIFY2(!timer->isActive(), "the 6 s count starts when the window shows, not when it is built");

    // Shown modally as at start-up: exec() returns when the timer fires.
    QCOMPARE(splash.exec(), int(QDialog::Accepted));
    QVERIFY(!splash.isVisible());
    QVERIFY(!timer->isActive());

    QCOMPARE(TfrmSplash(nullptr).findChild<QTimer*>(QStringLiteral("tmrSplash"))->interval(), 6000);
}

void TestSplash::animationMovesThroughTheFrames()
{
    QVERIFY(TfrmSplash::splashFrames().size() >= 8);
    TfrmSplash splash(nullptr);
    QCOMPARE(splash.size(), TfrmSplash::MovieSize);
    auto* area = splash.findChild<QLabel*>(QStringLiteral("movieArea"));
    QVERIFY(!area->pixmap().isNull());
    const QImage first = area->pixmap().toImage();

    splash.show();
    // Before show() the label holds frame 0, so any other index proves the animation advanced.
    QTRY_VERIFY(splash.currentFrame() != 0);
    QVERIFY(area->pixmap().toImage() != first);
    // It goes round and comes back to the first frame.
    QTRY_VERIFY_WITH_TIMEOUT(splash.currentFrame() == 0, 5000);
}

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
