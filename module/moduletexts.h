#pragma once

#include <QString>

// The module's own message texts, in one place (the numbered ones come from the suite's
// resource library, ResourceText).
namespace M7310 {

enum class ModuleTextId {
    EnterClassification,
    UnknownClassification,
    CodeHeldByOther,
    NoPrevious,
    NoNext,
    OtherEmployeesNotDeleted,
    NothingFound,
    OutsideEditablePeriod,
    RecordGone,
    BasicInfoNotCreated,
    SettingsNotCreated,
    FocusNotCreated,
    InvalidBirthDate,
    InvalidEnterDate,
    InvalidRetireDate,
    UnknownPost,
    EnterEmployeeCode,
    NoData,
    OrganisationNotShownAgain,
    PostNotShownAgain,
};

QString ModuleText(ModuleTextId id);

} // namespace M7310
