#include "view/m7310view.h"

#include "module/commandids.h"
#include "module/commonservices.h"
#include "platform/childframe.h"
#include "platform/mainframe.h"

#include <QFontMetrics>
#include <QStyle>

CM7310View::CM7310View()
{
    setObjectName(QStringLiteral("M7310View"));
    AddCommand(M7310::ID_FILE_CLOSE, [this] { M7310::RequestClose(this); });
}

CM7310View::~CM7310View() = default;

bool CM7310View::OnCreate()
{
    const QFontMetrics metrics(font());
    const QString unit = QString::fromUtf16(u"Ｗ");
    m_unitWidth = metrics.horizontalAdvance(unit);
    m_unitHeight = metrics.height();
    // The frame fits 54 by 46 units of client area, without moving.
    if (Platform::ChildFrame *frame = GetParentFrame()) {
        const int border = frame->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth,
                                                       nullptr,
                                                       frame);
        const int caption = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame);
        frame->resize(54 * m_unitWidth + 2 * border, 46 * m_unitHeight + caption + border);
    }
    return true;
}

void CM7310View::OnInitialUpdate()
{
    Platform::FormView::OnInitialUpdate();
    SetScrollSizes(QSize(53 * m_unitWidth, 46 * m_unitHeight),
                   QSize(),
                   QSize(m_unitWidth, m_unitHeight));
    if (Platform::MainFrame *main = Platform::MainFrame::Of(this))
        main->SetMessagePanes(1);
    Platform::postMessage(this, UM_INITIAL_LOAD);
}

bool CM7310View::OnWindowMessage(Platform::WindowMessage &message)
{
    switch (message.msg) {
    case UM_INITIAL_LOAD:
        OnInitialLoad();
        message.result = 0;
        return true;
    case 0x04DC:
    case 0x04DD:
        message.result = 0;
        return true;
    default:
        return Platform::FormView::OnWindowMessage(message);
    }
}

void CM7310View::OnInitialLoad()
{
    m_initialised = true;
    m_initialLoadDone = true;
}
