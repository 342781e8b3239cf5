// Lays out every grid layout of the module with sample values and writes one
// PNG per layout (and one of the drawing controls) into the folder given.
#include "controls/bevelline.h"
#include "controls/tabctrlex.h"
#include "controls/tables.h"
#include "pages/maindlgrules.h"
#include "platform/gallery.h"
#include "suite/controls/qmxtbl2.h"
#include "suite/controls/statestatic.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QVariantMap>

#include <cstdio>

namespace {

// Each name serves three times: as the resource to load, as the key by which sampleValues picks
// the values, and as the name the picture is saved under. A new entry whose prefix sampleValues
// does not know gets just the single NAME0 text.
const char *const Layouts[] = {
    "IDR_TBL_NAME",
    "IDR_TBL_NAME2",
    "IDR_TBL_PERSONALITY",
    "IDR_TBL_PERSONALITY_SEIREKI",
    "IDR_TBL_CAREER",
    "IDR_TBL_CAREER_SEIREKI",
    "IDR_TBL_CAREER2",
    "IDR_TBL_CAREER_SEIREKI2",
    "IDR_TBL_ADDRESS",
    "IDR_TBL_CONTACT",
    "IDR_TBL_HEADNAME",
    "IDR_TBL_SPOUSE",
    "IDR_TBL_SPOUSE_SEIREKI",
};

QVariantMap nameSample()
{
    return {{"NAME0", "山田"},
            {"NAME1", "太郎"},
            {"NAME2", "山田 太郎"},
            {"NAME3", "佐藤"},
            {"KANA0", "やまだ"},
            {"KANA1", "たろう"},
            {"KANA2", "やまだ たろう"},
            {"KANA3", "さとう"}};
}

QVariantMap personalitySample(bool western)
{
    // Only YEAR depends on the form: 1980 for a western layout, otherwise the era year 55. GENGO
    // is passed in both cases.
    return {{"GENDER", 0},
            {"GENGO", 2},
            {"YEAR", western ? 1980 : 55},
            {"MONTH", 4},
            {"DAY", 1},
            {"WEEK", "(火)"},
            {"EXIST", 1},
            {"NAME0", "山田 花子"},
            {"KANA0", "やまだ はなこ"},
            {"SPOUSE", 1},
            {"DOUKYO", 1},
            {"HC", 0}};
}

QVariantMap careerSample(bool western)
{
    // As in personalitySample, only the year changes with the form, here 2003 or 15.
    return {{"COND", 0},
            {"ENTERGENGO", 3},
            {"ENTERYEAR", western ? 2003 : 15},
            {"ENTERMONTH", 4},
            {"ENTERDAY", 1},
            {"ENTERWEEK", "(火)"},
            {"SOSHIKI", "000100"},
            {"SOSHIKINAME", "総務部 総務課"},
            {"POST", "01"},
            {"POSTNAME", "部長"}};
}

QVariantMap addressSample()
{
    return {{"NAME0", "東京都"},
            {"NAME1", "千代田区"},
            {"NAME2", "丸の内1-1-1"},
            {"NAME3", "丸の内ビル 5F"},
            {"KANA0", "とうきょうと"},
            {"KANA1", "ちよだく"},
            {"KANA3", "まるのうちびる"}};
}

QVariantMap contactSample()
{
    return {{"NAME0", "03-1234-5678"},
            {"NAME1", "03-1234-5679"},
            {"NAME2", "090-1234-5678"},
            {"NAME3", "yamada@example.co.jp"}};
}

QVariantMap sampleValues(const QString &layout)
{
    // The mark is searched anywhere in the name because a digit can follow it, as in
    // IDR_TBL_CAREER_SEIREKI2.
    const bool western = layout.contains(QLatin1String("SEIREKI"));
    // The prefix covers IDR_TBL_NAME and IDR_TBL_NAME2. IDR_TBL_HEADNAME does not begin with it
    // and falls through to the last return.
    if (layout.startsWith(QLatin1String("IDR_TBL_NAME")))
        return nameSample();
    // The spouse layouts share the personality values, so a cell name added for one is also set on
    // the other.
    if (layout.startsWith(QLatin1String("IDR_TBL_PERSONALITY"))
        || layout.startsWith(QLatin1String("IDR_TBL_SPOUSE")))
        return personalitySample(western);
    if (layout.startsWith(QLatin1String("IDR_TBL_CAREER")))
        return careerSample(western);
    if (layout == QLatin1String("IDR_TBL_ADDRESS"))
        return addressSample();
    if (layout == QLatin1String("IDR_TBL_CONTACT"))
        return contactSample();
    return {{"NAME0", "山田 太郎（やまだ たろう）"}};
}

// The retirement date locked, as the pages show a locked pair.
void lockRetirement(CQmxTbl2 *grid)
{
    for (const QString &cell : MainPageRules::retirementCells(false)) {
        // The attribute is read first so that only its lowest bit is cleared and the others
        // survive: 5 becomes 4. An attribute that is not set reads as 0 and stays 0.
        const int style = grid->CellAttribute(0, cell, 1).toInt();
        grid->SetCellAttribute(0, cell, 1, 0, style & ~1);
        grid->SetCellAttribute(0, cell, 10, 0, QStringLiteral("COLOR_3DFACE"));
    }
}

// One layout with its sample values; false (said on stderr) when it does not load or save.
bool saveLayout(const Platform::Gallery &out, const char *name)
{
    // The page is the grid's parent and lives on the stack, so the grid is deleted with it on
    // every return, the early one included.
    QWidget page;
    page.setAutoFillBackground(true);
    auto *grid = new CQmxTbl2(&page);
    if (!grid->LoadTable(M7310Tables::ResourceRoot(), QLatin1String(name))) {
        std::fprintf(stderr, "%s\n", qPrintable(grid->LastError()));
        return false;
    }
    grid->SetDisplayMode(1);
    const QVariantMap values = sampleValues(QLatin1String(name));
    // Values go into row 0 after the table is loaded, by cell name. The map may be shared by
    // several layouts, so its keys are not chosen for one table.
    for (auto it = values.begin(); it != values.end(); ++it)
        grid->SetCellValue(0, it.key(), 0, it.value());
    // The comparison is exact: the other three career layouts are drawn without the lock.
    if (QLatin1String(name) == QLatin1String("IDR_TBL_CAREER"))
        lockRetirement(grid);
    grid->Redraw();
    // The size is asked for after the values are set and the grid redrawn.
    const QSize hint = grid->sizeHint();
    grid->setGeometry(8, 8, hint.width(), hint.height());
    // The 16 extra pixels are the 8-pixel margin on both sides: a grid of 300 x 40 gives a page of
    // 316 x 56.
    page.resize(hint + QSize(16, 16));
    return out.save(page, QLatin1String(name));
}

// The drawing controls and the state badge.
void saveControls(const Platform::Gallery &out)
{
    QWidget board;
    board.setAutoFillBackground(true);
    auto *column = new QVBoxLayout(&board);
    // Controls are created without a parent; the board's layout takes them over, and the board on
    // the stack deletes them at the end.
    auto *tabs = new CTabCtrlEx;
    for (const char *caption : {"基本情報", "コンタクト情報", "扶養情報", "支払情報"})
        tabs->AddItem(QString::fromUtf8(caption));
    column->addWidget(tabs);
    auto *line = new CBevelLine;
    line->SetText(QStringLiteral("振込先"));
    // Wider than high, which makes CBevelLine choose the horizontal form.
    line->setMinimumSize(300, 20);
    column->addWidget(line);
    // This layout has no parent yet. Its widgets become children of the board when addLayout
    // attaches it to the column, so that call must not be dropped.
    auto *row = new QHBoxLayout;
    for (const char *caption : {"上向き", "~下向き"}) {
        auto *vertical = new CBevelLine;
        vertical->SetText(QString::fromUtf8(caption));
        vertical->SetAlignStyle(1);
        // Higher than wide, so the line is vertical. The two captions show both directions: 90
        // degrees without "~", 270 with it.
        vertical->setFixedSize(24, 120);
        row->addWidget(vertical);
    }
    // One badge for each state from 0 to 3, each fixed to the size it asks for in that state.
    for (int state = 0; state <= 3; ++state) {
        auto *badge = new CStateStatic;
        badge->SetState(state);
        badge->setFixedSize(badge->sizeHint());
        row->addWidget(badge);
    }
    column->addLayout(row);
    board.resize(420, 240);
    out.save(board, QStringLiteral("controls"));
}

} // namespace

int main(int argc, char **argv)
{
    const Platform::Gallery
        out(argc,
            argv,
            QStringLiteral("qmxgallery"),
            QStringLiteral(
                "Writes a PNG of every grid layout of the employee screen with sample values, "
                "and one of the drawing controls, into FOLDER (default: the current folder)."));
    // A value of 0 or more is a finished exit code, so nothing is drawn; a negative one means go
    // on.
    if (out.answered() >= 0)
        return out.answered();
    // The font is set before the first widget is made, so that every size hint and caption is
    // measured with it. Where the family is not installed, Qt substitutes another and the pictures
    // differ.
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPointSize(10);
    QApplication::setFont(font);
    int failures = 0;
    for (const char *name : Layouts) {
        // A layout that fails is counted and the loop goes on, so one run reports all failing
        // layouts on stderr and still ends with exit code 1.
        if (!saveLayout(out, name))
            ++failures;
    }
    saveControls(out);
    return failures == 0 ? 0 : 1;
}
