#include "suite/admin/areasetting.h"

#include "suite/admin/suitehomesetup.h"
#include "suite/components/areadatabase.h"
#include "suite/components/pgconnection.h"
#include "suite/schema/comerror.h"
#include "suite/tools/qmxtools.h"

#include <stdexcept>

namespace {

void write(int area, const QString &value)
{
    if (!QmxTools::WriteSettingString(QStringLiteral("AREA"),
                                      AreaDatabase::serverSettingKey(area),
                                      value,
                                      QStringLiteral("QMX88.CFG"),
                                      0))
        throw std::runtime_error(
            "cannot write "
            + QmxTools::SettingsFilePath(QStringLiteral("QMX88.CFG"), 0).toStdString());
}

} // namespace

namespace AreaSetting {

void Print(QTextStream &out)
{
    const int area = SuiteHomeSetup::EnsureArea();
    const QString location = AreaDatabase::locationForArea(area);
    out << "データ領域 " << QStringLiteral("%1").arg(area, 4, 10, QLatin1Char('0')) << ": "
        << (AreaDatabase::isServer(location) ? QStringLiteral("サーバー ")
                                             : QStringLiteral("内蔵ファイル "))
        << AreaDatabase::placeText(location) << Qt::endl;
}

void UseServer(const QString &location)
{
    // Checked before anything is written: a password never reaches the settings file.
    const QString server = location.trimmed();
    PgConnection::checkLocation(server, QStringLiteral("IAdminArea"));
    if (!AreaDatabase::isServer(server))
        throw ComError(ComCode::E_INVALIDARG,
                       QStringLiteral("IAdminArea"),
                       QStringLiteral(
                           "サーバーの指定ではありません。service=名前 か postgresql:// で"
                           "始まるURIを指定してください。"));
    write(SuiteHomeSetup::EnsureArea(), server);
}

void UseEmbedded()
{
    write(SuiteHomeSetup::EnsureArea(), QString());
}

} // namespace AreaSetting
