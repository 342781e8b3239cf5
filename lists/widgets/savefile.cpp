/*
 * Asks for a file name through the installed answerer or, without one, the file dialog.
 */
#include "lists/widgets/savefile.h"

#include <QFileDialog>

namespace {

// A function's static, so it is built on first use and needs no start-up order.
SaveFileAnswerer &answerer()
{
    static SaveFileAnswerer value;
    return value;
}

} // namespace

SaveFileAnswer askSaveFileName(const SaveFileRequest &request)
{
    if (answerer())
        return answerer()(request);
    QFileDialog dialog(request.owner, request.caption, request.suggested);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(request.filters);
    dialog.selectFile(request.suggested);
    // Takes the ending from the first filter: "PDF (*.pdf)" leaves "pdf)" and then "pdf".
    if (!request.filters.isEmpty())
        dialog.setDefaultSuffix(
            request.filters.first().section(QStringLiteral("*."), 1).section(u')', 0, 0));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // The filter is -1 when the chosen one is not in the request; callers must allow for that.
    return {dialog.selectedFiles().first(),
            int(request.filters.indexOf(dialog.selectedNameFilter()))};
}

SaveFileAnswerer setSaveFileAnswerer(SaveFileAnswerer value)
{
    SaveFileAnswerer previous = std::move(answerer());
    answerer() = std::move(value);
    return previous;
}
