/*
 * Recognises an era table without entries, words the message about it, and puts the stored dates
 * back into a record built from cells that could not be read.
 */
#include "view/eratablecheck.h"

#include "record/displayinfo.h"
#include "suite/tools/qmxtools.h"

#include <QDir>
#include <QFileInfo>

namespace EraTableCheck {

bool Unusable(qint16 dateForm)
{
    return dateForm != 0 && QmxTools::GetEraCount() <= 0;
}

QString UnusableText()
{
    const QString path = QmxTools::JoinPath(QmxTools::ProgramFolder(), QStringLiteral("GENGO.cfg"));
    // An existing file means that its contents are at fault; otherwise the file itself is reported
    // missing.
    const QString problem = QFileInfo::exists(path)
                                ? QStringLiteral(
                                    "元号テーブル（GENGO.cfg）の内容が正しくありません。")
                                : QStringLiteral("元号テーブル（GENGO.cfg）が見つかりません。");
    return problem
           + QStringLiteral("\n和暦の日付を表示・入力できないため、登録はできません。\n\n"
                            "元号テーブルの場所:\n%1\n\n"
                            "元号対応プログラムでインストールしてください。")
                 .arg(QDir::toNativeSeparators(path));
}

void KeepStoredDates(CDisplayInfo &record, const CDisplayInfo &stored)
{
    // The record's other fields keep what the user entered.
    record.EmployeeBirthday = stored.EmployeeBirthday;
    record.EmployeeEnterDate = stored.EmployeeEnterDate;
    record.EmployeeRetireDate = stored.EmployeeRetireDate;
}

} // namespace EraTableCheck
