/*
 * Reads and writes two integer settings for the current area and narrows each to its two allowed
 * values in both directions. A stray number in the file or from a caller therefore becomes the
 * default. Nothing is cached here, so each call asks for the current area again.
 */
#include "lists/rules/listsettings.h"

#include "lists/rules/registerrules.h"
#include "suite/components/areadatabase.h"
#include "suite/tools/qmxtools.h"

namespace ListSettings {

namespace {

int read(const char *key, int fallback)
{
    // Starts as the fallback so that the result is defined even if the call leaves it untouched.
    int value = fallback;
    QmxTools::ReadSettingInt(QStringLiteral("M7320"),
                             QString::fromLatin1(key),
                             fallback,
                             &value,
                             QStringLiteral("QMX88%04d.CFG"),
                             AreaDatabase::currentArea());
    return value;
}

void write(const char *key, int value)
{
    QmxTools::WriteSettingInt(QStringLiteral("M7320"),
                              QString::fromLatin1(key),
                              value,
                              QStringLiteral("QMX88%04d.CFG"),
                              AreaDatabase::currentArea());
}

} // namespace

int retentionYears()
{
    const int years = read("RETENTIONYEARS", RegisterRules::RetentionYears);
    // A stored 3 stays 3, while 0, 4 or 10 give 5.
    return years == RegisterRules::ShortRetentionYears ? years : RegisterRules::RetentionYears;
}

void setRetentionYears(int years)
{
    write("RETENTIONYEARS",
          years == RegisterRules::ShortRetentionYears ? years : RegisterRules::RetentionYears);
}

int csvEncoding()
{
    return read("CSVENCODING", 0) == 1 ? 1 : 0;
}

void setCsvEncoding(int encoding)
{
    write("CSVENCODING", encoding == 1 ? 1 : 0);
}

} // namespace ListSettings
