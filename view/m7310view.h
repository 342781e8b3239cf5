#pragma once

#include "platform/view.h"

// The employee screen: a form view in the host's child frame.
class CM7310View : public Platform::FormView
{
    Q_OBJECT

public:
    // Window messages the view posts to itself.
    enum Message : uint {
        UM_INITIAL_LOAD = 0x05BC,
    };

    CM7310View();
    ~CM7310View() override;

    bool OnCreate() override;
    void OnInitialUpdate() override;
    bool IsReady() const override { return m_initialLoadDone; }

    // Height and width in pixels of "Ｗ" in the screen font.
    int UnitHeight() const { return m_unitHeight; }
    int UnitWidth() const { return m_unitWidth; }

protected:
    bool OnWindowMessage(Platform::WindowMessage &message) override;

private:
    void OnInitialLoad();

    int m_unitHeight = 0;
    int m_unitWidth = 0;
    bool m_initialised = false;
    bool m_initialLoadDone = false;
};
