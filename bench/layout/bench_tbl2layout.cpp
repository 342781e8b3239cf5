// Parsing a TABLE layout of many cells: the time per cell stays flat as the layout grows.
#include "suite/controls/tbl2layout.h"

#include <benchmark/benchmark.h>

namespace {

// Builds a layout text that grows only in its cell lines: for three cells these are C0, C1 and C2,
// alike except for the name.
QByteArray layoutOf(int cells)
{
    const QByteArray rest = "\tstring\t0\tCS_EDITABLE | CS_3DFRAME\t0\t0\t\t0\t0\t1W\tL"
                            "\tCOLOR_TEXT_SINGLE\tCOLOR_BACK_SINGLE\t0\t0\t0\t0\t0\t0\t0\t0\r\n";
    QByteArray text = "TS_EDITMODE\t1\t0\t0\t0\tL\t0\r\nBODY_COL\tCOL0\t0\t0\t30W\r\n";
    for (int i = 0; i < cells; ++i)
        text += "BODY_CELL\tC" + QByteArray::number(i) + rest;
    return text;
}

void parseLayout(benchmark::State &state)
{
    // The text is made before the loop, so building it costs no measured time; creating and
    // destroying each Layout does count.
    const QByteArray text = layoutOf(int(state.range(0)));
    for (auto _ : state) {
        Tbl2::Layout layout;
        QString error;
        if (!Tbl2::LayoutParser::parse(text, &layout, &error))
            state.SkipWithError(qPrintable(error));
        benchmark::DoNotOptimize(layout);
    }
    // Ten iterations over 20000 cells count as 200000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(parseLayout)->Arg(1000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
