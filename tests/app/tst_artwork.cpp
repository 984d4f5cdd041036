/*
 * Checks the artwork and alert sound that are embedded as Qt resources. svgResources lists every
 * SVG under :/images and feeds one data row per file to everyImageRenders. render draws an SVG
 * onto a transparent image, and opaqueShare measures how much of that image is covered. The tray
 * test compares rendered frames pixel for pixel. The sound test walks the WAV's RIFF chunks by
 * hand and then inspects the 16-bit samples.
 */
#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>
#include <QtEndian>
#include <cmath>

namespace {

// Searches :/images recursively for .svg files only, then sorts the paths so that row order and
// row names do not depend on the iterator's order.
QStringList svgResources()
{
    QStringList paths;
    QDirIterator it(QStringLiteral(":/images"), {QStringLiteral("*.svg")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    paths.sort();
    return paths;
}

// A new QImage's pixels are uninitialised, so the fill to transparent is needed, or leftover bytes
// would count as covered. Without bounds, the renderer scales the SVG to the whole image.
QImage render(const QString& path, QSize size)
{
    QSvgRenderer renderer(path);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// Counts every pixel with any alpha, so faint antialiased edges count as covered. For example, a
// 22x22 image has 484 pixels, and at least 160 must be covered to exceed 0.33.
double opaqueShare(const QImage& image)
{
    qint64 opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            opaque += qAlpha(image.pixel(x, y)) > 0;
    return double(opaque) / (image.width() * image.height());
}

} // namespace

class TestArtwork : public QObject
{
    Q_OBJECT

private slots:
    void everyImageRenders_data();
    void everyImageRenders();
    void trayHasThreeAnimatedSets();
    void alertSoundIsAShortPcmChime();
};

void TestArtwork::everyImageRenders_data()
{
    QTest::addColumn<QString>("path");
    const QStringList paths = svgResources();
    // The lower bound keeps the test from passing with no rows when the resources are not
    // embedded.
    QVERIFY2(paths.size() >= 14, "icon, tray frames and splash frames are all embedded");
    for (const QString& path : paths)
        QTest::newRow(qPrintable(path)) << path;
}

void TestArtwork::everyImageRenders()
{
    QFETCH(QString, path);
    QSvgRenderer renderer(path);
    QVERIFY(renderer.isValid());
    QVERIFY(!renderer.defaultSize().isEmpty());

    // Rendered at the SVG's own default size, which was just checked to be non-empty.
    const QImage image = render(path, renderer.defaultSize());
    // Drawn, and more than a speck: at least a third of the canvas is covered.
    QVERIFY2(opaqueShare(image) > 0.33, qPrintable(QString::number(opaqueShare(image))));
    // Loading through the image plugins, as QIcon and QSystemTrayIcon do, works too.
    const QPixmap pixmap = QIcon(path).pixmap(QSize(22, 22));
    QVERIFY(!pixmap.isNull());
    QVERIFY(opaqueShare(pixmap.toImage()) > 0.33);
}

void TestArtwork::trayHasThreeAnimatedSets()
{
    QVERIFY(QFile::exists(QStringLiteral(":/images/tarvix.svg")));
    QVERIFY(QFile::exists(QStringLiteral(":/images/tray/normal_0.svg")));
    // The late set's frame 1 is also its still image, so both animated sets need two frames or more,
    // and neighbouring frames must differ or the animation shows nothing.
    for (const QString& set : {QStringLiteral("new"), QStringLiteral("late")}) {
        QList<QImage> frames;
        // Frame numbers start at 0, and the loop stops at the first missing index, so new_0, new_1
        // and new_3 would count as two frames.
        for (int i = 0; QFile::exists(QStringLiteral(":/images/tray/%1_%2.svg").arg(set).arg(i)); ++i)
            frames << render(QStringLiteral(":/images/tray/%1_%2.svg").arg(set).arg(i), QSize(32, 32));
        QVERIFY2(frames.size() >= 2, qPrintable(set));
        // QImage comparison is by pixel content, so two identical neighbouring frames fail here.
        for (int i = 1; i < frames.size(); ++i)
            QVERIFY2(frames.at(i) != frames.at(i - 1),
                     qPrintable(QStringLiteral("%1 frame %2").arg(set).arg(i)));
    }
    // The three states are told apart at a glance.
    const QImage normal = render(QStringLiteral(":/images/tray/normal_0.svg"), QSize(32, 32));
    // The first frame of each animated set stands for that set in the comparison with the still
    // normal icon.
    QVERIFY(normal != render(QStringLiteral(":/images/tray/new_1.svg"), QSize(32, 32)));
    QVERIFY(normal != render(QStringLiteral(":/images/tray/late_1.svg"), QSize(32, 32)));
}

void TestArtwork::alertSoundIsAShortPcmChime()
{
    QFile file(QStringLiteral(":/sounds/notify.wav"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray wav = file.readAll();
    // The file must be longer than the 44 bytes of a canonical header and shorter than 100 KiB.
    QVERIFY(wav.size() > 44);
    QVERIFY(wav.size() < 100 * 1024);

    // Both readers take a byte offset with no bounds check, so each read relies on the size checks
    // made before it.
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(wav.constData() + at); };
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
    QCOMPARE(wav.left(4), QByteArray("RIFF"));
    // The RIFF size field counts every byte after the first 8, meaning the "RIFF" tag and the
    // field itself.
    QCOMPARE(qint64(u32(4)), qint64(wav.size() - 8));
    QCOMPARE(wav.mid(8, 4), QByteArray("WAVE"));

    // Walk the chunks: "fmt " first, then "data".
    int at = 12;
    quint16 channels = 0, bits = 0;
    quint32 rate = 0, byteRate = 0;
    QByteArray samples;
    // Each chunk is an 8-byte header (id, size) plus a body padded to even length. A 5-byte chunk
    // at 12 therefore moves the cursor to 12+8+5+1 = 26.
    while (at + 8 <= wav.size()) {
        const QByteArray id = wav.mid(at, 4);
        const quint32 size = u32(at + 4);
        QVERIFY(at + 8 + qint64(size) <= wav.size());
        if (id == "fmt ") {
            // "fmt " fields sit at these offsets: format tag +8, channels +10, sample rate +12,
            // byte rate +16, block align +20, bits +22.
            QCOMPARE(u16(at + 8), quint16(1)); // PCM
            channels = u16(at + 10);
            rate = u32(at + 12);
            byteRate = u32(at + 16);
            bits = u16(at + 22);
            // Block align is the bytes per frame, for example 2 channels × 16 bits / 8 = 4.
            QCOMPARE(u16(at + 20), quint16(channels * bits / 8));
        } else if (id == "data") {
            samples = wav.mid(at + 8, size);
        }
        at += 8 + size + (size & 1);
    }
    QVERIFY(channels == 1 || channels == 2);
    QCOMPARE(bits, quint16(16));
    QVERIFY(rate >= 8000 && rate <= 48000);
    // With 16-bit samples, 22050 Hz mono gives 44100 bytes per second.
    QCOMPARE(byteRate, rate * channels * 2);

    // For example, 44100 data bytes at 44100 bytes per second last exactly 1 second.
    const double seconds = double(samples.size()) / byteRate;
    QVERIFY2(seconds > 0.2 && seconds < 2.0, qPrintable(QString::number(seconds)));

    // Audible, not clipped, and ending in silence so it does not click.
    const auto* pcm = reinterpret_cast<const qint16*>(samples.constData());
    // Counts 16-bit samples; interleaved channels are counted together.
    const qsizetype count = samples.size() / 2;
    int peak = 0;
    for (qsizetype i = 0; i < count; ++i)
        peak = qMax(peak, std::abs(int(qFromLittleEndian(pcm[i]))));
    // The peak must stay strictly below 32767, so no sample reaches full scale.
    QVERIFY2(peak > 8000 && peak < 32767, qPrintable(QString::number(peak)));
    // The last sample must be near zero.
    QVERIFY(std::abs(int(qFromLittleEndian(pcm[count - 1]))) < 200);
}

QTEST_MAIN(TestArtwork)
#include "tst_artwork.moc"
