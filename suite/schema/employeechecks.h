#pragma once

#include "suite/schema/variant.h"

#include <QString>

#include <functional>
#include <optional>
#include <span>

// The checks an employee record passes before it is registered, as one table that the
// employee screen and the data exchange both run, so that both refuse with the same text.
namespace EmployeeChecks {

// Where the field in error is edited on the employee screen.
enum class Target : int { Code, Names, Personal, Career, ZipCode, Address, Contact };

enum class Rule : int {
    NotEmpty,     // text must not be empty
    Width,        // text width (QmxTools::TextWidth) within [min, max]
    ReadingWidth, // reading measured in half-width katakana, at most max
    Range,        // integer within [min, max]
    Date,         // 0 or a day after 18680907 and before 40001231
};

struct Check
{
    const char *member; // column of the employee recordset read (record member name)
    Rule rule;
    int min;
    int max; // -1: the width of the member's column in the employee recordset
    const char16_t *message;
    Target target;
};

// The checks in the order they run; the first failure is reported.
std::span<const Check> Table();

struct Failure
{
    QString message;
    const char *member;
    Target target;
};

// A member's value by its name (texts as text, numbers as integers).
using ValueOf = std::function<Variant(const char *member)>;

std::optional<Failure> FirstFailure(const ValueOf &value);
bool Passes(const Check &check, const Variant &value);

// The first day the record accepts is the day after this one; 40001231 is the open end.
constexpr int LastInvalidDate = 18680907;
constexpr int OpenEnd = 40001231;

} // namespace EmployeeChecks
