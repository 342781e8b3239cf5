/*
 * Keeps one module's screen settings in a configuration file chosen by area number. Construction
 * finds the last used area and then loads the values; destruction writes the current values back,
 * so changes to the members persist without an explicit save.
 */
#include "settings/initcfgmanager.h"

#include "suite/tools/qmxtools.h"

namespace {

// A printf pattern: area 3 gives QMX880003.CFG.
const QString &areaFileFormat()
{
    static const QString format = QStringLiteral("QMX88%04d.CFG");
    return format;
}

// Two digits, padded with zeros: index 7 gives INITVALUE07.
QString initValueKey(int index)
{
    return QStringLiteral("INITVALUE%1").arg(index, 2, 10, QLatin1Char('0'));
}

QString tabStopKey(int index)
{
    return QStringLiteral("TABSTOP%1").arg(index, 2, 10, QLatin1Char('0'));
}

} // namespace

CInitCfgManager::CInitCfgManager(const QString &moduleName)
    : ModuleName(moduleName)
{
    int area = 0;
    if (!QmxTools::ReadSettingInt(QStringLiteral("AREA"),
                                  QStringLiteral("LastUsedAreaID"),
                                  0,
                                  &area,
                                  QStringLiteral("QMX88.CFG"),
                                  0))
        area = 0;
    // Must be set before Load, because ReadInt uses it to select the file.
    AreaNumber = area;
    for (bool &stop : TabStop)
        stop = true;
    Load();
}

CInitCfgManager::~CInitCfgManager()
{
    Save();
}

int CInitCfgManager::ReadInt(const QString &key, int defaultValue) const
{
    int value = defaultValue;
    // On failure the default is restored, whatever the call left in value.
    if (!QmxTools::ReadSettingInt(ModuleName, key, defaultValue, &value, areaFileFormat(), AreaNumber))
        value = defaultValue;
    return value;
}

void CInitCfgManager::Load()
{
    // The default is the member's present value, so a missing key changes nothing.
    Recordable = ReadInt(QStringLiteral("RECORDABLE"), Recordable ? 1 : 0) != 0;
    InitValue[0] = ReadInt(initValueKey(0), InitValue[0]);
    for (int i = 0; i < TabStopCount; ++i)
        TabStop[i] = ReadInt(tabStopKey(i), 1) != 0;
    // Narrowed to 16 bits: a stored 70000 would become 4464.
    L1Order = qint16(ReadInt(QStringLiteral("L1ORDER"), -1));
    L1TitleId = ReadInt(QStringLiteral("L1TITLEID"), 0);
    EmpOrder = qint16(ReadInt(QStringLiteral("EMPORDER"), 1));
}

void CInitCfgManager::Save() const
{
    // One rewrite of the file for all keys: the screen closes without waiting on 46 syncs.
    QList<std::pair<QString, QString>> values;
    auto add = [&](const QString &key, int value) { values.append({key, QString::number(value)}); };
    // Keys must match those in Load. Flags are normalised: a stored 5 loads as true and is written
    // back as 1.
    add(QStringLiteral("RECORDABLE"), Recordable ? 1 : 0);
    add(initValueKey(0), InitValue[0]);
    for (int i = 0; i < TabStopCount; ++i)
        add(tabStopKey(i), TabStop[i] ? 1 : 0);
    add(QStringLiteral("L1ORDER"), L1Order);
    add(QStringLiteral("L1TITLEID"), L1TitleId);
    add(QStringLiteral("EMPORDER"), EmpOrder);
    // Failures are not reported: the screen is closing and has no one to tell.
    QmxTools::WriteSettings(ModuleName, values, areaFileFormat(), AreaNumber);
}
