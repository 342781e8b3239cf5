#pragma once

#include <QString>

// A coded value and its text.
struct CodedText
{
    int value;
    const char16_t *text;
};

// The deposit kinds of a transfer account: the code FmAccountKindTcp stores (and the bank's
// answer FmAccountKindAnser holds as text) and its name.
inline constexpr CodedText DepositKinds[] = {{1, u"普通"},
                                             {2, u"当座"},
                                             {3, u"納税準備"},
                                             {4, u"貯蓄"},
                                             {9, u"その他"}};

// The name of a deposit kind; empty for any other code.
inline QString DepositKindName(int code)
{
    for (const CodedText &kind : DepositKinds) {
        if (kind.value == code)
            return QString::fromUtf16(kind.text);
    }
    return QString();
}
