#pragma once

// The postal-code dictionary QMXZAD as its callers see it: a plug-in in the suite's
// program folder, loaded by path, with seven entry points resolved by name.
//
//   QLibrary lib(QmxTools::JoinPath(QmxTools::ProgramFolder(), QString::fromUtf16(QmxZad::FileName)));
//   auto unique = reinterpret_cast<QmxZad::SearchZip7UniqueFn>(lib.resolve(QmxZad::SearchZip7Unique));
//
// Texts go in as zero-terminated UTF-16; texts come out into the caller's QString.

#include <QString>

class QWidget;

namespace QmxZad {

inline constexpr char16_t FileName[] = u"libQMXZAD.so";

inline constexpr char SetReadMode[] = "zadSetReadMode";
inline constexpr char SearchZip7Unique[] = "zacSearchZip7UniqueW";
inline constexpr char GetKenString[] = "zacGetKenStringW";
inline constexpr char GetShikuChosonString[] = "zacGetShikuChosonStringW";
inline constexpr char ShowButtonIcon[] = "zadShowButtonIcon";
inline constexpr char OpenZip2Add[] = "sOpenZip2AddFP3W";
inline constexpr char OpenAdd2Zip[] = "sOpenAdd2ZipFP3W";

// Read modes: the form of the readings returned afterwards.
enum ReadMode : int { Hiragana = 0, HalfWidthKatakana = 1, FullWidthKatakana = 2 };

// mode 0, 1 or 2 (other values keep the current mode); returns the mode now in force.
using SetReadModeFn = int (*)(int mode);
// code: 7 digits, "-" allowed. -1 unless the code names exactly one address; 1 when
// it does, after which the two getters return that address.
using SearchZip7UniqueFn = int (*)(const char16_t *code);
// index -1: the last result. 1 when there was one, else 0 and empty texts.
using GetKenStringFn = int (*)(int index, QString *prefecture, QString *reading);
using GetShikuChosonStringFn = int (*)(int index,
                                       int subIndex,
                                       QString *municipality,
                                       QString *reading);
// flag non-zero: the dictionary windows show icons on their buttons.
using ShowButtonIconFn = int (*)(int flag);
// Modal to parent. The chosen 7-digit code as an integer (60-0001 is 600001), or 0.
// pointSize <= 0 keeps the parent's font size; the two -1 are reserved.
using OpenZip2AddFn = int (*)(QWidget *parent, const char16_t *code, int pointSize, int, int);
using OpenAdd2ZipFn = int (*)(QWidget *parent, const char16_t *address, int pointSize, int, int);

} // namespace QmxZad
