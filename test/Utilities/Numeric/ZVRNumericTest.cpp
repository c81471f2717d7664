#include "ZVRFuzzyCompare.h"
#include "ZVRIntegerConversion.h"
#include "ZVRSizeText.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QTranslator>
#include <QtTest/QTest>

#include <limits>
#include <memory>

namespace {

// The size units as the Ukrainian catalogue has them.
class UkrainianUnits : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        static const QHash<QString, QString> units{{"B", "Б"}, {"KB", "КБ"}, {"MB", "МБ"}, {"GB", "ГБ"}, {"TB", "ТБ"}};
        return QLatin1String(context) == QLatin1String("ZVRSizeText") ? units.value(QString::fromLatin1(source)) : QString();
    }
};

// Installed for a Ukrainian row while it runs.
std::unique_ptr<UkrainianUnits> translatorFor(const QString &locale)
{
    if (locale != QLatin1String("uk_UA")) {
        return nullptr;
    }
    auto translator = std::make_unique<UkrainianUnits>();
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

} // namespace

class ZVRNumericTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void bigSizeToString_data();
    void bigSizeToString();
    void bigSizeMBToString_data();
    void bigSizeMBToString();
    void fuzzyCompare_data();
    void fuzzyCompare();
    void fuzzyCompareDouble_data();
    void fuzzyCompareDouble();
    void missionItemCoordinateRoundTrip();
    void degE7IsTheDecimal_data();
    void degE7IsTheDecimal();
};

void ZVRNumericTest::bigSizeToString_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("en 0") << "en_US" << quint64(0) << "0B";
    QTest::newRow("en 512") << "en_US" << quint64(512) << "512B";
    QTest::newRow("en 1023") << "en_US" << quint64(1023) << "1,023B";
    QTest::newRow("en 1024") << "en_US" << quint64(1024) << "1.0KB";
    QTest::newRow("en 1536") << "en_US" << quint64(1536) << "1.5KB";
    QTest::newRow("en 1 MiB") << "en_US" << quint64(1048576) << "1.0MB";
    QTest::newRow("en 1.5 GiB") << "en_US" << quint64(1610612736) << "1.5GB";
    QTest::newRow("en 2 TiB") << "en_US" << quint64(2) * 1024 * 1024 * 1024 * 1024 << "2.0TB";
    QTest::newRow("en 2048 TiB") << "en_US" << quint64(2048) * 1024 * 1024 * 1024 * 1024 << "2,048.0TB";
    QTest::newRow("de 1023") << "de_DE" << quint64(1023) << "1.023B";
    QTest::newRow("de 1536") << "de_DE" << quint64(1536) << "1,5KB";
    QTest::newRow("de 1 MiB") << "de_DE" << quint64(1048576) << "1,0MB";
    QTest::newRow("uk 1536") << "uk_UA" << quint64(1536) << "1,5КБ";
    QTest::newRow("uk 1.5 GiB") << "uk_UA" << quint64(1610612736) << "1,5ГБ";
}

void ZVRNumericTest::bigSizeToString()
{
    QFETCH(QString, locale);
    QFETCH(quint64, bytes);
    QFETCH(QString, expected);
    QLocale::setDefault(QLocale(locale));
    const auto translator = translatorFor(locale);
    QCOMPARE(ZVR::bigSizeToString(bytes), expected);
}

void ZVRNumericTest::bigSizeMBToString_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<quint64>("megabytes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("en 512") << "en_US" << quint64(512) << "512 MB";
    QTest::newRow("en 1023") << "en_US" << quint64(1023) << "1,023 MB";
    QTest::newRow("en 1536") << "en_US" << quint64(1536) << "1.5 GB";
    QTest::newRow("en 1 TiB") << "en_US" << quint64(1048576) << "1.00 TB";
    QTest::newRow("de 1023") << "de_DE" << quint64(1023) << "1.023 MB";
    QTest::newRow("de 1536") << "de_DE" << quint64(1536) << "1,5 GB";
    QTest::newRow("de 1 TiB") << "de_DE" << quint64(1048576) << "1,00 TB";
    QTest::newRow("uk 1536") << "uk_UA" << quint64(1536) << "1,5 ГБ";
}

void ZVRNumericTest::bigSizeMBToString()
{
    QFETCH(QString, locale);
    QFETCH(quint64, megabytes);
    QFETCH(QString, expected);
    QLocale::setDefault(QLocale(locale));
    const auto translator = translatorFor(locale);
    QCOMPARE(ZVR::bigSizeMBToString(megabytes), expected);
}

void ZVRNumericTest::fuzzyCompare_data()
{
    QTest::addColumn<float>("a");
    QTest::addColumn<float>("b");
    QTest::addColumn<bool>("equal");

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    QTest::newRow("within 1e-6") << 1.0f << 1.000001f << true;
    QTest::newRow("1e-4 apart") << 1.0f << 1.0001f << false;
    QTest::newRow("zero and tiny") << 0.0f << 1e-30f << false;
    QTest::newRow("zero and minus zero") << 0.0f << -0.0f << true;
    QTest::newRow("two NaNs") << nan << nan << true;
    QTest::newRow("NaN and number") << nan << 1.0f << false;
    QTest::newRow("number and NaN") << 1.0f << nan << false;
    QTest::newRow("large relative") << 1e20f << 1.000001e20f << true;
    QTest::newRow("opposite signs") << 1.0f << -1.0f << false;
    QTest::newRow("infinities") << inf << inf << true;
    QTest::newRow("infinity and max") << inf << std::numeric_limits<float>::max() << false;
}

void ZVRNumericTest::fuzzyCompare()
{
    QFETCH(float, a);
    QFETCH(float, b);
    QFETCH(bool, equal);
    QCOMPARE(ZVR::fuzzyCompare(a, b), equal);
    QCOMPARE(ZVR::fuzzyCompare(b, a), equal);
}

void ZVRNumericTest::fuzzyCompareDouble_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<bool>("equal");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("1 + 1e-13") << 1.0 << 1.0 + 1e-13 << true;
    QTest::newRow("1 + 1e-11") << 1.0 << 1.0 + 1e-11 << false;
    // Far below the float tolerance, so a float comparison would call these equal.
    QTest::newRow("1e-7 apart") << 100.0 << 100.00001 << false;
    QTest::newRow("zero and tiny") << 0.0 << 1e-300 << false;
    QTest::newRow("two NaNs") << nan << nan << true;
    QTest::newRow("NaN and number") << nan << 0.0 << false;
    QTest::newRow("identical") << 100.0 << 100.0 << true;
}

void ZVRNumericTest::fuzzyCompareDouble()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(bool, equal);
    QCOMPARE(ZVR::fuzzyCompare(a, b), equal);
    QCOMPARE(ZVR::fuzzyCompare(b, a), equal);
}

void ZVRNumericTest::missionItemCoordinateRoundTrip()
{
    // A coordinate read from MISSION_ITEM_INT and sent again is the same integer, for every
    // value of a span of latitudes and longitudes (47.3959242 was sent back as ...241).
    for (const int32_t start : {473959200, 85528800, -1223999900, -335000000}) {
        for (int32_t wire = start; wire < start + 2000; ++wire) {
            const double degrees = ZVRIntegerConversion::commandIntCoordinateValue(wire, true);
            QCOMPARE(ZVRIntegerConversion::missionItemIntCoordinate(degrees, true), wire);
        }
    }
    QCOMPARE(ZVRIntegerConversion::missionItemIntCoordinate(12.9, false), 12);
    QCOMPARE(ZVRIntegerConversion::missionItemIntCoordinate(-3.7, false), -3);
    QCOMPARE(ZVRIntegerConversion::missionItemIntCoordinate(std::numeric_limits<double>::quiet_NaN(), true),
             std::numeric_limits<int32_t>::max());
    QCOMPARE(ZVRIntegerConversion::missionItemIntCoordinate(1e10, true), std::numeric_limits<int32_t>::max());
}

void ZVRNumericTest::degE7IsTheDecimal_data()
{
    QTest::addColumn<int>("wire");
    QTest::addColumn<double>("degrees");
    // Multiplied by 1e-7, the first four came out off in the last digits (47.397740299999995).
    QTest::newRow("47.3977403") << 473977403 << 47.3977403;
    QTest::newRow("47.3959242") << 473959242 << 47.3959242;
    QTest::newRow("8.5455903") << 85455903 << 8.5455903;
    QTest::newRow("-122.3999998") << -1223999998 << -122.3999998;
    QTest::newRow("47.3977419") << 473977419 << 47.3977419;
    QTest::newRow("180") << 1800000000 << 180.0;
    QTest::newRow("0") << 0 << 0.0;
}

void ZVRNumericTest::degE7IsTheDecimal()
{
    QFETCH(int, wire);
    QFETCH(double, degrees);
    // Exactly: QCOMPARE would forgive the last digits.
    const double read = ZVRIntegerConversion::degE7ToDegrees(wire);
    QVERIFY2(read == degrees, qPrintable(QString::number(read, 'g', 17)));
    const double scaled = ZVRIntegerConversion::commandIntCoordinateValue(wire, true);
    QVERIFY2(scaled == degrees, qPrintable(QString::number(scaled, 'g', 17)));
    QCOMPARE(ZVRIntegerConversion::degreesToDegE7(degrees), wire);
    QCOMPARE(ZVRIntegerConversion::missionItemIntCoordinate(degrees, true), wire);
}

QTEST_GUILESS_MAIN(ZVRNumericTest)
#include "ZVRNumericTest.moc"
