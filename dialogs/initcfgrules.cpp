/*
 * Supplies the item tables and text conversions behind the initial-settings sheet. An item's stop
 * number is its index into the settings manager's TabStop array, and the tables run on from one
 * another: basic items take 0 to 23, contact items 24 to 35, dependents 36 and payment 37 and 38.
 * The page fills its lists from inputItems and later writes each check mark back under the same
 * number, so the numbers also fix the meaning of stored TABSTOPnn values.
 */
#include "dialogs/initcfgrules.h"

namespace InitCfgRules {

namespace {

QList<InputItem> basicItems()
{
    // The position in this array is the stop number, so 所属 is 22 and 役職 is 23. Inserting or
    // reordering a label would shift the stored stops and also break inputItems, which picks the
    // reduced set by position.
    const char16_t *labels[] = {
        u"姓",
        u"姓（ふりがな）",
        u"名",
        u"名（ふりがな）",
        u"略称",
        u"略称（ふりがな）",
        u"旧姓",
        u"旧姓（ふりがな）",
        u"性別",
        u"生年月日（元号）",
        u"生年月日（年）",
        u"生年月日（月）",
        u"生年月日（日）",
        u"就労状況",
        u"入社年月日（元号）",
        u"入社年月日（年）",
        u"入社年月日（月）",
        u"入社年月日（日）",
        u"退職年月日（元号）",
        u"退職年月日（年）",
        u"退職年月日（月）",
        u"退職年月日（日）",
        u"所属",
        u"役職",
    };
    QList<InputItem> items;
    for (int i = 0; i < int(std::size(labels)); ++i)
        items.append({QString::fromUtf16(labels[i]), i});
    return items;
}

QList<InputItem> contactItems()
{
    const char16_t *labels[] = {
        u"郵便番号",
        u"都道府県",
        u"都道府県（ふりがな）",
        u"市区町村",
        u"市区町村（ふりがな）",
        u"番地",
        u"ビル名",
        u"ビル名（ふりがな）",
        u"電話番号",
        u"FAX",
        u"携帯番号",
        u"E-Mail",
    };
    QList<InputItem> items;
    // Numbering continues after the 24 basic items: 郵便番号 is 24 and E-Mail, the twelfth, is 35.
    for (int i = 0; i < int(std::size(labels)); ++i)
        items.append({QString::fromUtf16(labels[i]), 24 + i});
    return items;
}

} // namespace

QList<InputItem> inputItems(int list, bool reduced)
{
    switch (list) {
    case BasicList: {
        QList<InputItem> items = basicItems();
        if (!reduced)
            return items;
        // The reduced set: the names, their readings and the organisation.
        return items.mid(0, 6) << items.at(22);
    }
    case ContactList:
        return reduced ? QList<InputItem>{} : contactItems();
    case FuyoList:
        return reduced ? QList<InputItem>{} : QList<InputItem>{{QStringLiteral("扶養情報"), 36}};
    case PayList:
        return {{QStringLiteral("支払締日"), 37}, {QStringLiteral("取扱銀行／支店"), 38}};
    default:
        return {};
    }
}

QList<int> shownLists(bool reduced)
{
    return reduced ? QList<int>{BasicList, PayList}
                   : QList<int>{BasicList, ContactList, FuyoList, PayList};
}

QString initValueText(int value)
{
    // Two digits are a minimum width, not a limit: 5 gives "05" and 1234 stays "1234".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

int initValueOf(const QString &text)
{
    // Read as a decimal number as far as it goes; the edit takes digits only.
    const QString t = text.trimmed();
    // At most nine ASCII digits are taken, so the value fits an int. "05" gives 5, "12a" gives 12,
    // and text with no leading digit gives 0 because toInt fails on an empty string. Full-width
    // digits also end the number.
    qsizetype end = 0;
    while (end < t.size() && end < 9 && t.at(end).isDigit() && t.at(end).unicode() < 128)
        ++end;
    return t.left(end).toInt();
}

} // namespace InitCfgRules
