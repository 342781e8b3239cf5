/*
 * Maps error codes to Japanese system texts, with fallback wording for codes that have none.
 * errorCodeText() asks systemMessageText() first and formats the number itself only when that
 * comes back empty. The look-up is a binary search, so it depends on the order of the table, which
 * is checked at compile time.
 */
#include "platform/systemmessage.h"

#include <algorithm>
#include <iterator>

namespace Platform {

QString errorCodeText(qint32 code)
{
    QString text = systemMessageText(code);
    if (!text.isEmpty()) {
        // Takes off one line break only, and the CR only when an LF followed it.
        if (text.endsWith(u'\n')) {
            text.chop(1);
            if (text.endsWith(u'\r'))
                text.chop(1);
        }
        return text;
    }
    // Interface-defined codes of the dispatch range carry their own number.
    const quint32 value = quint32(code);
    // 0x80040201 gives "IDispatch error #1" and 0x8004FFFF gives #65023. 0x80040200 itself would
    // be number 0 and falls through to the unknown text.
    if (value >= 0x80040200u && value <= 0x8004FFFFu && value != 0x80040200u)
        return QStringLiteral("IDispatch error #") + QString::number(value - 0x80040200u);
    // The digits are not padded and the code is shown as passed in: 1234 gives "Unknown error
    // 0x4D2".
    return QStringLiteral("Unknown error 0x") + QString::number(value, 16).toUpper();
}

namespace {

struct SystemText
{
    quint32 code;
    const char16_t *text;
};

// The texts a Japanese desktop gives for the codes our components raise, ascending.
constexpr SystemText kTexts[] = {
    {0x00000000u, u"この操作を正しく終了しました。\r\n"},
    {0x80004001u, u"実装されていません\r\n"},
    {0x80004002u, u"インターフェイスがサポートされていません\r\n"},
    {0x80004003u, u"無効なポインターです\r\n"},
    {0x80004004u, u"操作は中止されました\r\n"},
    {0x80004005u, u"エラーを特定できません\r\n"},
    {0x8000FFFFu, u"致命的なエラーです\r\n"},
    {0x80070002u, u"指定されたファイルが見つかりません。\r\n"},
    {0x80070003u, u"指定されたパスが見つかりません。\r\n"},
    {0x80070005u, u"アクセスが拒否されました。\r\n"},
    {0x80070006u, u"ハンドルが無効です。\r\n"},
    {0x8007000Du, u"データが無効です。\r\n"},
    {0x8007000Eu, u"この操作を完了するのに十分な記憶域がありません。\r\n"},
    {0x8007001Du, u"システムは指定されたデバイスに書き込めません。\r\n"},
    {0x8007001Eu, u"システムは指定されたデバイスから読み込めません。\r\n"},
    {0x8007001Fu, u"システムに接続されたデバイスが機能していません。\r\n"},
    {0x80070020u, u"プロセスはファイルにアクセスできません。別のプロセスが使用中です。\r\n"},
    {0x80070021u,
     u"プロセスはファイルにアクセスできません。別のプロセスがファイルの一部をロックしています。\r\n"},
    {0x80070050u, u"ファイルが存在します。\r\n"},
    {0x80070057u, u"パラメーターが間違っています。\r\n"},
    {0x80070070u, u"ディスクに十分な空き領域がありません。\r\n"},
    {0x800700AAu, u"要求されたリソースは使用中です。\r\n"},
    {0x80070570u, u"ファイルまたはディレクトリが壊れているため、読み取ることができません。\r\n"},
};

constexpr bool ascending()
{
    for (std::size_t i = 1; i < std::size(kTexts); ++i) {
        // Equal neighbours fail as well, so a duplicate code stops the build.
        if (kTexts[i - 1].code >= kTexts[i].code)
            return false;
    }
    return true;
}
static_assert(ascending(), "system texts must be in ascending code order");

} // namespace

QString systemMessageText(qint32 code)
{
    // The unsigned cast keeps the bits, so failure codes, negative as qint32, sort above 0 as in
    // the table. Code 5 becomes 0x80070005, while 0 stays 0 and finds the success text.
    quint32 key = quint32(code);
    // A plain system error number reads like its HRESULT form.
    if (key > 0 && key <= 0xFFFFu)
        key |= 0x80070000u;
    // Finds the first entry not below key, which may be a different code or the end; hence both
    // tests before the text is used.
    const auto it = std::lower_bound(std::begin(kTexts),
                                     std::end(kTexts),
                                     key,
                                     [](const SystemText &e, quint32 k) { return e.code < k; });
    return it != std::end(kTexts) && it->code == key ? QString::fromUtf16(it->text) : QString();
}

} // namespace Platform
