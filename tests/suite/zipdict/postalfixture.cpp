/*
 * Builds the postal master that the dictionary tests search. The constructor takes the database
 * path of the current area, creates the database there and writes a fixed set of rows, plus an
 * optional import marker, between one begin and commit. Tests then open it through databasePath().
 */
#include "tests/suite/zipdict/postalfixture.h"

#include "suite/components/areadatabase.h"
#include "suite/components/masterwriter.h"

namespace ZipDictTest {

PostalFixture::PostalFixture(bool imported)
{
    // m_home is a member and so already stands here; the path has to be asked for after that to
    // lie in the temporary home.
    m_path = AreaDatabase::pathForArea(AreaDatabase::currentArea());
    MasterWriter::CreateDatabase(m_path);
    MasterWriter w(m_path);
    w.begin();
    struct Row
    {
        const char16_t *zip, *pref, *prefKana, *city, *cityKana, *town, *townKana;
    };
    // Tokyo is written before Hokkaido, so an index that kept the insertion order would fail the
    // prefecture test. 1920083 appears twice to be ambiguous, and 10060 is the five-digit stem of
    // a building's floor codes.
    static const Row rows[] = {
        {u"1000001", u"東京都", u"トウキョウト", u"千代田区", u"チヨダク", u"千代田", u"チヨダ"},
        {u"1000004", u"東京都", u"トウキョウト", u"千代田区", u"チヨダク", u"大手町", u"オオテマチ"},
        {u"1000005", u"東京都", u"トウキョウト", u"千代田区", u"チヨダク", u"丸の内", u"マルノウチ"},
        {u"10060",
         u"東京都",
         u"トウキョウト",
         u"千代田区",
         u"チヨダク",
         u"霞が関霞が関ビル",
         u"カスミガセキカスミガセキビル"},
        {u"1040061", u"東京都", u"トウキョウト", u"中央区", u"チュウオウク", u"銀座", u"ギンザ"},
        {u"1920083",
         u"東京都",
         u"トウキョウト",
         u"八王子市",
         u"ハチオウジシ",
         u"旭町",
         u"アサヒチョウ"},
        {u"1920083",
         u"東京都",
         u"トウキョウト",
         u"八王子市",
         u"ハチオウジシ",
         u"東町",
         u"アズマチョウ"},
        {u"0600001",
         u"北海道",
         u"ホッカイドウ",
         u"札幌市中央区",
         u"サッポロシチュウオウク",
         u"北一条西",
         u"キタ1ジョウニシ"},
    };
    for (const Row &r : rows)
        w.AddPostalCode(QString::fromUtf16(r.zip),
                        QString::fromUtf16(r.pref),
                        QString::fromUtf16(r.prefKana),
                        QString::fromUtf16(r.city),
                        QString::fromUtf16(r.cityKana),
                        QString::fromUtf16(r.town),
                        QString::fromUtf16(r.townKana));
    // Without this setting PostalIndex takes the same rows for the sample master.
    if (imported)
        w.SetSetting(QStringLiteral("PostalMasterSource"), Variant(QStringLiteral("fixture")));
    w.commit();
}

} // namespace ZipDictTest
