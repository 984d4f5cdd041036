// Times reading and writing a data packet of 10,000 rows of 20 fields, about the size of a first
// download of a busy user's tasks; then the time and peak memory of reading a hostile packet of
// about 200 KB that declares thousands of fields and holds many rows with few or no values.

#include "protocol/DataPacket.h"

#include <QElapsedTimer>
#include <QTextStream>
#include <ctime>
#include <sys/resource.h>

namespace {

constexpr int RowCount = 10000;
constexpr int Repeats = 5;

// Processor time as well as wall time: on a busy machine only the former is comparable.
struct Timing
{
    QElapsedTimer wall;
    std::clock_t cpuStart = 0;

    void start()
    {
        cpuStart = std::clock();
        wall.start();
    }
    QString perRepeat() const
    {
        const double wallMs = double(wall.nsecsElapsed()) / 1e6 / Repeats;
        const double cpuMs = double(std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC / Repeats;
        return QStringLiteral("%1 ms (processor %2 ms)").arg(wallMs, 0, 'f', 1).arg(cpuMs, 0, 'f', 1);
    }
};

DataPacket samplePacket()
{
    const FieldType types[] = {FieldType::Integer,  FieldType::Integer,  FieldType::Text,    FieldType::Memo,
                               FieldType::DateTime, FieldType::DateTime, FieldType::Boolean, FieldType::Float,
                               FieldType::Text,     FieldType::Integer};
    QList<DataField> fields;
    for (int i = 0; i < 20; ++i)
        fields.append({QStringLiteral("FIELD%1").arg(i), types[i % 10]});
    DataPacket packet(fields);
    const QDateTime start(QDate(2006, 12, 31), QTime(13, 45), Qt::UTC);
    for (int r = 0; r < RowCount; ++r) {
        QVariantList row;
        for (int i = 0; i < 20; ++i) {
            switch (types[i % 10]) {
            case FieldType::Integer:
                row.append(qint64(r) * 1000 + i);
                break;
            case FieldType::Float:
                row.append(r / 7.0);
                break;
            case FieldType::DateTime:
                row.append(start.addSecs(qint64(r) * 61));
                break;
            case FieldType::Boolean:
                row.append(r % 2 == 0);
                break;
            case FieldType::Memo:
                row.append(QStringLiteral("Line one of task %1\r\nline two, with Müller ñ 漢字").arg(r));
                break;
            default:
                row.append(QStringLiteral("Subject of task %1").arg(r));
                break;
            }
        }
        packet.addRow(row);
    }
    return packet;
}

// Peak resident memory of the process so far, in KiB.
long peakRssKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// 4,000 declared fields, then about 200 KB of rows that each set at most the last field.
QByteArray hostilePacket()
{
    constexpr int Fields = 4000;
    QByteArray xml = R"(<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA><FIELDS>)";
    for (int i = 0; i < Fields; ++i)
        xml += R"(<FIELD attrname="F)" + QByteArray::number(i) + R"(" fieldtype="i4"/>)";
    xml += "</FIELDS><PARAMS/></METADATA><ROWDATA>";
    const QByteArray declared = xml;
    for (int r = 0; xml.size() - declared.size() < 200 * 1024; ++r)
        xml += r % 2 == 0 ? QByteArray("<ROW/>") : QByteArray(R"(<ROW F3999="1"/>)");
    return xml + "</ROWDATA></DATAPACKET>";
}

} // namespace

int main()
{
    QTextStream out(stdout);
    const DataPacket packet = samplePacket();

    Timing timing;
    QByteArray xml;
    timing.start();
    for (int i = 0; i < Repeats; ++i)
        xml = WriteDataPacket(packet);
    const QString write = timing.perRepeat();

    int rows = 0;
    timing.start();
    for (int i = 0; i < Repeats; ++i)
        rows = ReadDataPacket(xml).rowCount();
    const QString read = timing.perRepeat();

    out << "data packet of " << rows << " rows x 20 fields, " << xml.size() / 1024 << " KiB\n"
        << "write: " << write << "\n"
        << "read:  " << read << "\n";

    const QByteArray hostile = hostilePacket();
    const long before = peakRssKiB();
    QElapsedTimer wall;
    wall.start();
    int hostileRows = 0;
    try {
        hostileRows = ReadDataPacket(hostile).rowCount();
    } catch (const EDataPacketError& e) {
        out << "hostile packet refused: " << e.message() << "\n";
    }
    out << "hostile packet of " << hostile.size() / 1024 << " KiB, 4000 fields, " << hostileRows
        << " rows: read in " << wall.elapsed() << " ms, peak memory grew by "
        << (peakRssKiB() - before) / 1024 << " MiB\n";
    return rows == RowCount ? 0 : 1;
}
