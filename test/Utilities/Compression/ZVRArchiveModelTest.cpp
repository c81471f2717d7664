#include "MarkingTranslator.h"
#include "TestArchive.h"
#include "ZVRArchiveModel.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using TestArchive::Container;
using TestArchive::Kind;

class ZVRArchiveModelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void countsAndFilter();
    void nameRoles();
    void formatSize_data();
    void formatSize();
    void failedLoads();
    void qmlListsArchives_data();
    void qmlListsArchives();

private:
    QTemporaryDir _dir;
    QString _sample;
};

void ZVRArchiveModelTest::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    ZVRArchiveModel::registerQmlType();
    _sample = _dir.filePath(QStringLiteral("sample.zip"));
    QVERIFY(TestArchive::write(_sample, {{QStringLiteral("docs/img/"), {}, Kind::Folder},
                                         {QStringLiteral("docs/readme.txt"), QByteArray(10, 'r')},
                                         {QStringLiteral("b.bin"), QByteArray(20, 'b')},
                                         {QStringLiteral("c.bin"), QByteArray(30, 'c')}}));
}

void ZVRArchiveModelTest::countsAndFilter()
{
    ZVRArchiveModel model;
    QSignalSpy complete(&model, &ZVRArchiveModel::loadingComplete);
    model.setArchivePath(_sample);
    QCOMPARE(complete.size(), 1);
    QCOMPARE(complete.takeFirst().at(0).toBool(), true);
    QCOMPARE(model.count(), 4);
    QCOMPARE(model.fileCount(), 3);
    QCOMPARE(model.directoryCount(), 1);
    QCOMPARE(model.totalSize(), 60);
    QVERIFY(model.errorString().isEmpty());

    QSignalSpy filterChanged(&model, &ZVRArchiveModel::filterModeChanged);
    model.setFilterMode(ZVRArchiveModel::FilesOnly);
    QCOMPARE(model.count(), 3);
    QVERIFY(model.contains(QStringLiteral("docs/img/"))); // hidden, still there
    model.setFilterMode(ZVRArchiveModel::FilesOnly);
    QCOMPARE(filterChanged.size(), 1);
    model.setFilterMode(ZVRArchiveModel::DirectoriesOnly);
    QCOMPARE(model.count(), 1);
    QCOMPARE(model.fileCount(), 3);
    QCOMPARE(model.totalSize(), 60);

    model.setArchivePath(_sample);
    QCOMPARE(complete.size(), 0);
    model.refresh();
    QCOMPARE(complete.size(), 1);
    QVERIFY(!model.contains(QString()));
    QVERIFY(!model.contains(QStringLiteral("docs")));
}

void ZVRArchiveModelTest::nameRoles()
{
    ZVRArchiveModel model;
    model.setArchivePath(_sample);
    // Sorted: b.bin, c.bin, docs/img/, docs/readme.txt
    const QModelIndex folder = model.index(2);
    QCOMPARE(model.data(folder, ZVRArchiveModel::NameRole).toString(), QStringLiteral("docs/img/"));
    QCOMPARE(model.data(folder, Qt::DisplayRole).toString(), QStringLiteral("docs/img/"));
    QCOMPARE(model.data(folder, ZVRArchiveModel::FileNameRole).toString(), QStringLiteral("docs/img/"));
    QCOMPARE(model.data(folder, ZVRArchiveModel::DirectoryRole).toString(), QStringLiteral("docs/img"));
    QCOMPARE(model.data(folder, ZVRArchiveModel::IsDirectoryRole).toBool(), true);
    QCOMPARE(model.get(2).value(QStringLiteral("fileName")).toString(), QStringLiteral("docs/img/"));
    QCOMPARE(model.get(2).value(QStringLiteral("directory")).toString(), QString());

    const QModelIndex file = model.index(3);
    QCOMPARE(model.data(file, ZVRArchiveModel::FileNameRole).toString(), QStringLiteral("readme.txt"));
    QCOMPARE(model.data(file, ZVRArchiveModel::DirectoryRole).toString(), QStringLiteral("docs"));
    QCOMPARE(model.data(file, ZVRArchiveModel::SizeRole).toLongLong(), 10);
    QCOMPARE(model.data(file, ZVRArchiveModel::FormattedSizeRole).toString(), QStringLiteral("10 B"));
    const QVariantMap entry = model.get(3);
    QCOMPARE(entry.value(QStringLiteral("fileName")).toString(), QStringLiteral("readme.txt"));
    QCOMPARE(entry.value(QStringLiteral("directory")).toString(), QStringLiteral("docs"));
    QCOMPARE(entry.value(QStringLiteral("permissions")).toUInt(), 0644u);

    QVERIFY(model.get(4).isEmpty());
    QVERIFY(!model.data(model.index(4), ZVRArchiveModel::NameRole).isValid());
    QCOMPARE(model.rowCount(model.index(0)), 0);
    QCOMPARE(model.roleNames().value(ZVRArchiveModel::FormattedSizeRole), QByteArray("formattedSize"));
}

void ZVRArchiveModelTest::formatSize_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("translated"); // units through a catalogue that marks them "uk:"
    QTest::newRow("negative") << qint64(-1) << QStringLiteral("--") << false;
    QTest::newRow("zero") << qint64(0) << QStringLiteral("0 B") << false;
    QTest::newRow("1023") << qint64(1023) << QStringLiteral("1023 B") << false;
    QTest::newRow("1024") << qint64(1024) << QStringLiteral("1.0 KB") << false;
    QTest::newRow("1536") << qint64(1536) << QStringLiteral("1.5 KB") << false;
    QTest::newRow("just below a MiB") << qint64(1048575) << QStringLiteral("1024.0 KB") << false;
    QTest::newRow("GiB") << qint64(1073741824) << QStringLiteral("1.0 GB") << false;
    QTest::newRow("beyond TB") << qint64(1024) * 1024 * 1024 * 1024 * 2048 << QStringLiteral("2048.0 TB") << false;
    QTest::newRow("bytes, translated") << qint64(3) << QStringLiteral("3 uk:B") << true;
    QTest::newRow("GiB, translated") << qint64(1073741824) << QStringLiteral("1.0 uk:GB") << true;
}

void ZVRArchiveModelTest::formatSize()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QFETCH(bool, translated);
    std::unique_ptr<MarkingTranslator> catalogue;
    if (translated) {
        catalogue = std::make_unique<MarkingTranslator>("ZVRArchiveModel");
    }
    const QString formatted = ZVRArchiveModel::formatSize(bytes);
    QCOMPARE(formatted, text);
}

void ZVRArchiveModelTest::failedLoads()
{
    ZVRArchiveModel model;
    QSignalSpy complete(&model, &ZVRArchiveModel::loadingComplete);

    const QString corrupt = _dir.filePath(QStringLiteral("corrupt.zip"));
    QFile file(corrupt);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray(4096, '\x5a')) == 4096);
    file.close();
    model.setArchivePath(corrupt);
    QCOMPARE(complete.takeFirst().at(0).toBool(), false);
    QCOMPARE(model.errorString(),
             QStringLiteral("Not a readable archive: %1 (Unrecognized archive format)").arg(corrupt));
    QCOMPARE(model.count(), 0);
    QVERIFY(!model.loading());

    const QString missing = _dir.filePath(QStringLiteral("missing.zip"));
    model.setArchivePath(missing);
    QCOMPARE(complete.takeFirst().at(0).toBool(), false);
    QCOMPARE(model.errorString(), QStringLiteral("File does not exist: ") + missing);

    // Nothing to clear: the old error stays.
    model.setArchivePath(QString());
    QCOMPARE(complete.takeFirst().at(0).toBool(), true);
    QVERIFY(!model.errorString().isEmpty());

    model.setArchivePath(_sample);
    QCOMPARE(model.count(), 4);
    model.setArchiveUrl(QUrl(QStringLiteral("https://example.com/set.zip")));
    QVERIFY(model.archivePath().isEmpty());
    QCOMPARE(model.count(), 0);
    model.setArchiveUrl(QUrl::fromLocalFile(_sample));
    QCOMPARE(model.archivePath(), _sample);
    QCOMPARE(model.count(), 4);
}

void ZVRArchiveModelTest::qmlListsArchives_data()
{
    QTest::addColumn<Container>("container");
    QTest::newRow("zip") << Container::Zip;
    QTest::newRow("7z") << Container::SevenZip;
    QTest::newRow("tar.zst") << Container::TarZstd;
}

void ZVRArchiveModelTest::qmlListsArchives()
{
    QFETCH(Container, container);
    const QString archive = _dir.filePath(QStringLiteral("qml") + TestArchive::suffix(container));
    QVERIFY(TestArchive::write(archive, {{QStringLiteral("a/one.txt"), "1"}, {QStringLiteral("two.txt"), "22"}},
                               container));

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(QByteArrayLiteral("import Zelvaro.Compression 1.0\n"
                                        "ZVRArchiveModel {\n"
                                        "    readonly property string first: count > 0 ? get(0).fileName : \"\"\n"
                                        "}\n"),
                      QUrl());
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    std::unique_ptr<QObject> root(
        component.createWithInitialProperties({{QStringLiteral("archiveUrl"), QUrl::fromLocalFile(archive)}}));
    QVERIFY2(root, qPrintable(component.errorString()));
    QCOMPARE(root->property("count").toInt(), 2);
    QCOMPARE(root->property("first").toString(), QStringLiteral("one.txt"));
}

QTEST_GUILESS_MAIN(ZVRArchiveModelTest)
#include "ZVRArchiveModelTest.moc"
