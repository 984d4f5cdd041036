#include "util/LibEncryption.h"

#include <QTest>

namespace {

const BlowfishKey TestKey = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF,
                             0xF0, 0xE1, 0xD2, 0xC3, 0xB4, 0xA5, 0x96, 0x87};

} // namespace

class TestLibEncryption : public QObject
{
    Q_OBJECT

private slots:
    void encryptMatchesReference_data();
    void encryptMatchesReference();
    void decryptMatchesReference_data() { encryptMatchesReference_data(); }
    void decryptMatchesReference();
    void roundTripKeepsLength_data();
    void roundTripKeepsLength();
    void keyChangesCipherText();
};

// Expected cipher texts were made with the OpenSSL command line under TestKey (hex
// 0123456789ABCDEFF0E1D2C3B4A59687), with PROV="-provider legacy -provider default":
//   IV   = ECB of FFFFFFFFFFFFFFFF:  openssl enc -bf-ecb $PROV -K <key> -nopad        -> 01d5b4c173602f15
//   full blocks:                     openssl enc -bf-cbc $PROV -K <key> -iv <IV> -nopad
//   final part shorter than a block: openssl enc -bf-cfb $PROV -K <key> -iv <last cipher block, or IV>
// (the first CFB-64 block is exactly the part XORed with the encryption of the chaining value).
// clang-format off
void TestLibEncryption::encryptMatchesReference_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("cipherHex");
    QTest::newRow("empty -> empty") << QByteArray() << QByteArray();
    QTest::newRow("one block -> CBC from encrypted FF IV") << QByteArray("12345678")
        << QByteArray("02a92868cce7e234");
    QTest::newRow("two blocks -> chained") << QByteArray("ABCDEFGHIJKLMNOP")
        << QByteArray("893200b1f4b99d36e476ef753c23dc7f");
    QTest::newRow("blocks and a partial tail -> tail XORed with E(last block)")
        << QByteArray("user@mail.com|secret") << QByteArray("21ed30db7794cb11a42d11d8e78a77305f383df7");
    QTest::newRow("shorter than a block -> XORed with E(IV)") << QByteArray("a|b12")
        << QByteArray("cb73b1a353");
    QTest::newRow("single byte") << QByteArray("x") << QByteArray("d2");
}
// clang-format on

void TestLibEncryption::encryptMatchesReference()
{
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, cipherHex);
    QByteArray text = plain;
    BlowfishEncryptText(TestKey, text);
    QCOMPARE(text.toHex(), cipherHex);
}

void TestLibEncryption::decryptMatchesReference()
{
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, cipherHex);
    QByteArray text = QByteArray::fromHex(cipherHex);
    BlowfishDecryptText(TestKey, text);
    QCOMPARE(text, plain);
}

// clang-format off
void TestLibEncryption::roundTripKeepsLength_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::newRow("7 bytes") << QByteArray("abcdefg");
    QTest::newRow("9 bytes") << QByteArray("abcdefghi");
    QTest::newRow("binary with zeros and 0xFF")
        << QByteArray("\x00\xff\x00\xff\x01\x02\x03\x04\x05\x06\x07", 11);
    QTest::newRow("UTF-8 login") << QStringLiteral("jürgen@ejemplo.es|contraseña|x").toUtf8();
    QTest::newRow("long") << QByteArray(1001, 'q');
}
// clang-format on

void TestLibEncryption::roundTripKeepsLength()
{
    QFETCH(QByteArray, plain);
    QByteArray text = plain;
    BlowfishEncryptText(TestKey, text);
    QCOMPARE(text.size(), plain.size());
    QVERIFY(text != plain);
    BlowfishDecryptText(TestKey, text);
    QCOMPARE(text, plain);
}

void TestLibEncryption::keyChangesCipherText()
{
    BlowfishKey other = TestKey;
    other[15] ^= 0x01;
    QByteArray a("user@mail.com|secret");
    QByteArray b = a;
    BlowfishEncryptText(TestKey, a);
    BlowfishEncryptText(other, b);
    QVERIFY(a != b);
    // The wrong key must not give the plain text back.
    BlowfishDecryptText(other, a);
    QVERIFY(a != QByteArray("user@mail.com|secret"));
}

QTEST_GUILESS_MAIN(TestLibEncryption)
#include "tst_libencryption.moc"
