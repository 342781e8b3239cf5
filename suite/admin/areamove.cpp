#include "suite/admin/areamove.h"

#include "suite/components/areadatabase.h"

#include <QDir>
#include <QElapsedTimer>

namespace AreaMove {

void PrintProof(QTextStream &out, const AreaTransfer::Report &report)
{
    // The headings are full-width: two columns a character.
    out << QStringLiteral("テーブル") << QString(14 + 1 + 8, QLatin1Char(' '))
        << QStringLiteral("行数 ダイジェスト") << Qt::endl;
    for (const AreaTransfer::TableProof &t : report.tables) {
        const QString digests = t.source.digest == t.target.digest
                                    ? t.source.shortHex()
                                    : t.source.shortHex() + QStringLiteral(" / ")
                                          + t.target.shortHex();
        const QString rows = t.source.rows == t.target.rows
                                 ? QString::number(t.source.rows)
                                 : QStringLiteral("%1 / %2").arg(t.source.rows).arg(t.target.rows);
        out << QStringLiteral("%1 %2 %3  %4")
                   .arg(t.table, -22)
                   .arg(rows, 12)
                   .arg(digests, -32)
                   .arg(t.matches() ? QStringLiteral("一致") : QStringLiteral("不一致"))
            << Qt::endl;
    }
}

int Run(QTextStream &out,
        QTextStream &err,
        const QString &sourcePath,
        const QString &target,
        bool replace)
{
    AreaDatabase source(sourcePath, QStringLiteral("IAreaTransfer"));
    // A new database gets the schema first; an existing one is brought to this version.
    AreaDatabase::create(target);
    AreaDatabase destination(target, QStringLiteral("IAreaTransfer"));
    out << "移行元: " << QDir::toNativeSeparators(sourcePath) << Qt::endl;
    out << "移行先: " << AreaDatabase::placeText(target) << Qt::endl;
    AreaTransfer::Options options;
    options.replace = replace;
    options.progress = [&](const QString &line) { err << line << Qt::endl; };
    QElapsedTimer timer;
    timer.start();
    const AreaTransfer::Report report = AreaTransfer::Move(source, destination, options);
    PrintProof(out, report);
    const QString seconds = QString::number(timer.elapsed() / 1000.0, 'f', 1);
    if (!report.committed) {
        out << "移行先で読み直した内容が移行元と一致しないため、移行を取り消しました。"
               "移行先は元のままです。（"
            << seconds << " 秒）" << Qt::endl;
        return 1;
    }
    out << "全 " << report.tables.size() << " テーブル " << report.rows()
        << " 行を移行し、行数とダイジェストが一致することを確かめました。（" << seconds
        << " 秒）移行元のファイルは変更していません。" << Qt::endl;
    return 0;
}

} // namespace AreaMove
