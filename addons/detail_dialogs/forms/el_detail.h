#pragma once

#include "addons/detail_dialogs/framework/detail_dialog.h"

/// Every parameter of one element of a normal voice, on seven pages.
class ELDetail : public DetailDialog {
    Q_OBJECT

public:
    ELDetail();

    /// Chooses the element, from 1. The caption names the one that is chosen when the core is attached.
    void setElement(int element);

protected:
    void connectMemAPI() override;

private:
    int m_element = 1;
};
