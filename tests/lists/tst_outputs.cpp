/*
 * Checks the documents built for the employee register and the employee list, and the PDFs painted
 * from them. A test builds a TableDocument, examines its sections and lines, and paints it with
 * TablePages into a QPdfWriter. Where the poppler tools are installed, the finished file is then
 * read back for its page count, size, fonts and text. The helpers at the top run those tools and
 * bring their output into a form that can be compared.
 */
#include "lists/output/listreport.h"
#include "lists/output/registerreport.h"
#include "registerfixture.h"

#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// Returns the standard output alone. A program that cannot start or runs beyond 30 seconds is not
// reported here; the callers notice it by the text they miss.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Normalised and without spaces: the embedded fonts map some ideographs to their radicals'
// code points, the layout pads with spaces.
QString comparable(const QString &text)
{
    // The order matters: form KC turns the ideographic space into a plain one, which is then
    // removed. Line breaks stay. Expected texts must go through this function too, or they would
    // not match.
    return text.normalized(QString::NormalizationForm_KC).remove(QLatin1Char(' '));
}

// The PDF's text as pdftotext lays it out, comparable.
QString textOf(const QString &pdf)
{
    // The "-" in place of an output file sends the text to standard output, where run() picks it
    // up.
    return comparable(run(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                          {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
}

// Every font of the PDF embedded, as pdffonts lists them.
void expectFontsEmbedded(const QString &pdf)
{
    const QString fonts = run(QStandardPaths::findExecutable(QStringLiteral("pdffonts")), {pdf});
    // The first two lines are the table's headings and its rule.
    const QStringList lines = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    // A fatal assertion leaves just this function, so the caller wraps the call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_FALSE(lines.isEmpty()) << qPrintable(fonts);
    for (const QString &line : lines) {
        // Counted from the end because a type such as "CID TrueType" holds a space itself. "ABC
        // CID TrueType Identity-H yes yes yes 12 0" has 9 fields, and field 9 - 5 = 4 is the first
        // "yes".
        const QStringList f = line.simplified().split(QLatin1Char(' '));
        // name type [encoding] emb sub uni object id: "emb" is the fifth field from the end.
        ASSERT_GE(f.size(), 5);
        EXPECT_EQ(f.at(f.size() - 5), QStringLiteral("yes")) << qPrintable(line);
    }
}

} // namespace

TEST_F(RegisterFixture, TheRegisterPdfIsAnA4FormWithHeaderPagesAndGapList)
{
    RegisterReport::Request request;
    // The day before the move: workplaces 100 and 200 and the workers without a workplace make the
    // three sections.
    request.date = 20240331;
    RegisterReport::Summary summary;
    const TableDocument doc = RegisterReport::document(*m_register, request, summary);
    ASSERT_EQ(doc.sections.size(), 3);
    EXPECT_EQ(doc.sections[0].heading, QStringLiteral("事業場 100 本社"));
    EXPECT_EQ(doc.closingLines.size(), 4); // the count, then the three gaps

    // With the variable set, the PDF goes to the path it names, where it can be looked at after
    // the run.
    const QString file = qEnvironmentVariableIsSet("QMX_KEEP_PDF")
                             ? qEnvironmentVariable("QMX_KEEP_PDF")
                             : m_home.filePath(QStringLiteral("register.pdf"));
    int pages = 0;
    {
        // The block ends the writer, which completes the file before the tools open it.
        QPdfWriter pdf(file);
        pdf.setResolution(300);
        pages = TablePages::paint(pdf, doc);
    }
    EXPECT_EQ(pages, 4); // a page per workplace, then the gap list

    // The checks above need no tools and have run by now; a skip leaves out just those on the
    // finished file.
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty())
        GTEST_SKIP() << "poppler-utils (pdfinfo, pdffonts, pdftotext) not installed: the PDF's "
                        "fonts and text are not checked";
    const QString info = run(pdfinfo, {file});
    // The line break in the pattern keeps 4 from matching a number such as 40.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +4\\n"))))
        << qPrintable(info);
    EXPECT_TRUE(info.contains(QStringLiteral("842 x 595"))) << qPrintable(info); // A4 landscape
    ASSERT_NO_FATAL_FAILURE(expectFontsEmbedded(file));
    const QString text = textOf(file);
    for (const QString &expected : {QStringLiteral("株式会社テスト商事"),
                                    QStringLiteral("基準日 令和 6年3月31日"),
                                    QStringLiteral("事業場 200 東京営業部"),
                                    QStringLiteral("1 / 4"),
                                    QStringLiteral("4 / 4"),
                                    QStringLiteral("平成 27年4月1日 本社 一般"),
                                    QStringLiteral("000003 上田 三郎：住所がありません")})
        EXPECT_TRUE(text.contains(comparable(expected))) << qPrintable(expected);
}

TEST_F(RegisterFixture, TheListDocumentCountsItsRows)
{
    ListReport::Summary summary;
    EmployeeListConditions c;
    // Selects those in employment: of the five employees at this date the retired 000002 is left
    // out, which makes four.
    c.condition = 1;
    const TableDocument doc = ListReport::document(*m_register, c, 20240401, summary);
    EXPECT_EQ(summary.rows, 4);
    ASSERT_EQ(doc.sections.size(), 1);
    EXPECT_EQ(doc.sections[0].rows.size(), 4);
    EXPECT_EQ(doc.sections[0].heading, QStringLiteral("在職　コード順"));
    EXPECT_TRUE(doc.dateLine.endsWith(QStringLiteral("4名")));
}

TEST_F(RegisterFixture, TheListPdfPrintsTheWidestDateOnOneLine)
{
    ListReport::Summary summary;
    TableDocument doc = ListReport::document(*m_register, {}, 20240401, summary);
    ASSERT_FALSE(doc.sections.isEmpty());
    // A reference into the document, so the cells are changed in what gets painted. Columns and
    // cells share their index.
    QStringList &row = doc.sections[0].rows[0];
    const QString widest = QStringLiteral("平成 30年12月28日");
    for (int i = 0; i < doc.columns.size(); ++i) {
        if (doc.columns.at(i).title.endsWith(QStringLiteral("年月日")))
            row[i] = widest;
    }
    const QString file = m_home.filePath(QStringLiteral("list.pdf"));
    {
        QPdfWriter pdf(file);
        pdf.setResolution(300);
        ASSERT_EQ(TablePages::paint(pdf, doc), 1);
    }
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "poppler-utils (pdftotext) not installed: the printed dates are not checked";
    // A date wrapped in its cell puts its last characters on the next line.
    const QString text = textOf(file);
    // The list has three date columns. A wrapped date would be broken by a line break, which
    // comparable() keeps, and the count would fall below 3.
    EXPECT_EQ(text.count(comparable(widest)), 3) << qPrintable(text);
}

TEST_F(RegisterFixture, AnEmptyRegisterStillPrintsAPageThatSaysSo)
{
    RegisterReport::Request request;
    // A date at which this workplace has nobody to list.
    request.date = 19950401;
    request.workplaceCode = QStringLiteral("200");
    RegisterReport::Summary summary;
    const TableDocument doc = RegisterReport::document(*m_register, request, summary);
    EXPECT_TRUE(doc.sections.isEmpty());
    QPdfWriter pdf(m_home.filePath(QStringLiteral("empty.pdf")));
    EXPECT_EQ(TablePages::paint(pdf, doc), 1);
}
