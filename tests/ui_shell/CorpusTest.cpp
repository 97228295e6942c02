// Every table of the corpus of real files, opened through the Open command: the preview
// must end without a crash and show what a separate reader of the engine reads, or end
// with one of the Open command's own messages.
#include "ShellHarness.h"
#include "ShellTestRegistry.h"
#include "TableCopies.h"

#include "platform/SharedAppState.h"

#include <QDirIterator>
#include <QTest>

class CorpusTest : public QObject {
    Q_OBJECT

private slots:
    void everyTableOpensAsTheEngineReadsIt_data()
    {
        QTest::addColumn<QString>("path");
        if (!QDir(QStringLiteral(CORPUS_DIR)).exists())
            QSKIP("the corpus folder is absent");
        QDirIterator tables(QStringLiteral(CORPUS_DIR), {QStringLiteral("*.dbf"), QStringLiteral("*.DBF")}, QDir::Files,
                            QDirIterator::Subdirectories);
        while (tables.hasNext()) {
            const QString path = tables.next();
            QTest::newRow(qPrintable(QDir(QStringLiteral(CORPUS_DIR)).relativeFilePath(path))) << path;
        }
    }

    void everyTableOpensAsTheEngineReadsIt()
    {
        QFETCH(QString, path);
        FrameHarness harness;
        QVERIFY(harness.OpenTable(path.toStdString()));
        QCOMPARE(theApp.GetRunningFlag(), 0);
        if (harness->TableReader() == nullptr) {
            // A table the opening steps refuse: the message says so and nothing is shown.
            QCOMPARE(Boxes().Shown.size(), size_t {1});
            QVERIFY(QStringList({"Can not open file . ", "please select another dbf file to gather required information"})
                        .contains(Boxes().Shown[0].Text));
            QCOMPARE(harness.Rows(), 0);
            return;
        }
        const int rows = harness.Rows();
        const int columns = harness.Columns();
        QCOMPARE(harness.Caption(), path + QStringLiteral("[%1]").arg(rows));
        const auto expected = ReadWithSeparateReader(path.toStdString(), rows, columns);
        QCOMPARE(static_cast<int>(expected.size()), rows);
        const auto& descriptors = harness->TableReader()->FieldDescriptors;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                std::string want = expected[static_cast<size_t>(r)][static_cast<size_t>(c)];
                const char type = descriptors[static_cast<size_t>(c)].Type;
                if (type == 'G')
                    want = "OLE";
                else if (type == 'M' && want.empty() && c > 0)
                    want = "MEMO";
                QVERIFY2(harness.Cell(r, c) == want,
                         qPrintable(QStringLiteral("row %1 column %2 type %3: shown '%4', read '%5'")
                                        .arg(r)
                                        .arg(c)
                                        .arg(QChar(type))
                                        .arg(QString::fromStdString(harness.Cell(r, c)).left(60))
                                        .arg(QString::fromStdString(want).left(60))));
            }
        }
    }
};

REGISTER_SHELL_TEST(CorpusTest, "corpus");

#include "CorpusTest.moc"
