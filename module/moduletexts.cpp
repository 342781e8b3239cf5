/*
 * Maps each message id to its fixed Japanese text through a single switch, holding no state. The
 * texts take no arguments and do not pass through the formatter here, so a percent sign in one
 * would be returned as it stands.
 */
#include "module/moduletexts.h"

namespace M7310 {

QString ModuleText(ModuleTextId id)
{
    // There is no default branch, so a compiler that checks enumerations can warn when a new id
    // has no text. Add the enumerator and its case together.
    switch (id) {
    case ModuleTextId::EnterClassification:
        return QStringLiteral("分類コードを入力して下さい。");
    case ModuleTextId::UnknownClassification:
        return QStringLiteral("指定した分類コードは存在しません。");
    case ModuleTextId::CodeHeldByOther:
        return QStringLiteral("このコードは他の従業員に使用されているため使用できません。");
    case ModuleTextId::NoPrevious:
        return QStringLiteral("前データはありません。");
    case ModuleTextId::NoNext:
        return QStringLiteral("次データはありません。");
    case ModuleTextId::OtherEmployeesNotDeleted:
        // The brackets are the half-width forms, so a search for the full-width ones does not find
        // this text.
        return QStringLiteral("｢その他従業員｣を削除することはできません。");
    case ModuleTextId::NothingFound:
        return QStringLiteral("対象データはありませんでした。");
    case ModuleTextId::OutsideEditablePeriod:
        return QStringLiteral("修正可能な使用期間の範囲外のため修正できません。");
    case ModuleTextId::RecordGone:
        // The adjacent literals are joined into one string, with no space or line break between
        // the two sentences.
        return QStringLiteral("このデータの最新の情報を取得できません。"
                              "別のユーザーによって削除された可能性があります。");
    case ModuleTextId::BasicInfoNotCreated:
        return QStringLiteral("基本情報管理コンポーネントのインスタンス生成に失敗しました。");
    case ModuleTextId::SettingsNotCreated:
        return QStringLiteral("初期設定制御クラスのインスタンス生成に失敗しました。");
    case ModuleTextId::FocusNotCreated:
        return QStringLiteral("フォーカス制御クラスのインスタンス生成に失敗しました。");
    case ModuleTextId::InvalidBirthDate:
        return QStringLiteral("生年月日が不正です。");
    case ModuleTextId::InvalidEnterDate:
        return QStringLiteral("入社日が不正です。");
    case ModuleTextId::InvalidRetireDate:
        return QStringLiteral("退職日が不正です。");
    case ModuleTextId::UnknownPost:
        return QStringLiteral("存在しない役職コードを指定しました。");
    case ModuleTextId::EnterEmployeeCode:
        return QStringLiteral("従業員コードを入力してください。");
    case ModuleTextId::NoData:
        return QStringLiteral("データが１件もありません。");
    case ModuleTextId::OrganisationNotShownAgain:
        return QStringLiteral("組織コードの再表示に失敗しました。");
    case ModuleTextId::PostNotShownAgain:
        return QStringLiteral("役職コードの再表示に失敗しました。");
    }
    // Reached only by a value cast to the enumeration that matches no enumerator; the caller then
    // gets an empty text.
    return QString();
}

} // namespace M7310
