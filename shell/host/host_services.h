#pragma once

#include "platform/component/component.h"
#include "platform/component/host_interfaces.h"
#include "platform/component/interfaces.h"

class CompIHXInitialise;

// The three small sub-objects of the root. The host may call them on any thread.

/// Total recall, which runs on the calling thread, and a few texts for the host's own controls.
class CompIHXServices : public TComponent<IHXServices> {
public:
    explicit CompIHXServices(CompIHXInitialise& root);

    HRESULT startTotalRecall(bool upload, IHXProgressSink* sink, int featureMask) override;
    HRESULT numberText(int number, char16_t** text) override;
    HRESULT cancelTotalRecall() override;
    HRESULT buttonImages(char16_t** off, char16_t** on) override;
    HRESULT totalRecallStatus(int* state, char16_t** features, int* reserved, bool* offline,
                              int* percent) override;

private:
    CompIHXInitialise& m_root;
};

/// Names the editor's one property page.
class CompISpecifyPropertyPages : public TComponent<ISpecifyPropertyPages> {
public:
    using TComponent::TComponent;

    HRESULT GetPages(GuidArray* pages) override;
};

/// Follows changes of the host's port set, and passes other notifications to the core.
class CompIHXNotificationSink : public TComponent<IHXNotificationSink> {
public:
    explicit CompIHXNotificationSink(CompIHXInitialise& root);

    HRESULT onNotify(const QUuid& what) override;

private:
    HRESULT rebindPorts();

    CompIHXInitialise& m_root;
};
