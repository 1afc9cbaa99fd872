#pragma once

#include <QString>

#include <memory>
#include <vector>

class BulkReceiver;
class CSynthMemory;

/// One step of a whole-device recall. Used under the API mutex.
class recall_feature {
public:
    /// What a step works with.
    struct Context {
        CSynthMemory& memory;
        bool upload;
        BulkReceiver& receiver;
        int interval; ///< for requests
    };

    virtual ~recall_feature() = default;

    virtual QString name() const = 0;
    /// Starts the step's transfer. False when it cannot be started.
    virtual bool execute(const Context& context) = 0;
    /// Whether an upload sends it between the multiple header and footer.
    virtual bool includable() const { return true; }
    /// Moves on to a sub-step, and tells whether that is a change.
    virtual bool setSubIndex(int /*index*/) { return false; }
    virtual bool hasMoreSubSteps() const { return false; }
};

using RecallStep = std::shared_ptr<recall_feature>;

class recall_multi : public recall_feature {
public:
    QString name() const override { return QStringLiteral("Multi"); }
    bool execute(const Context& context) override;
    bool includable() const override { return false; }
};

class recall_current_voice : public recall_feature {
public:
    static constexpr char kName[] = "Current";

    QString name() const override { return QString::fromLatin1(kName); }
    bool execute(const Context& context) override;
    bool includable() const override { return false; }
};

class recall_voice_bank : public recall_feature {
public:
    recall_voice_bank(int bank, QString name) : m_bank(bank), m_name(std::move(name)) {}

    QString name() const override { return m_name; }
    bool execute(const Context& context) override;

private:
    int m_bank;
    QString m_name;
};

/// The messages that open an upload of several banks in one send; a download has none.
class recall_header : public recall_feature {
public:
    QString name() const override { return QStringLiteral("multiple_header"); }
    bool execute(const Context& context) override;
};

/// The messages that close it, and start the send.
class recall_footer : public recall_feature {
public:
    QString name() const override { return QStringLiteral("multiple_footer"); }
    bool execute(const Context& context) override;
};

/// Uploads several steps as one send, between the multiple header and footer. It takes the name of the
/// sub-step that is being sent.
class recall_includefeature : public recall_feature {
public:
    explicit recall_includefeature(std::vector<RecallStep> steps) : m_steps(std::move(steps)) {}

    QString name() const override;
    bool execute(const Context& context) override;
    bool setSubIndex(int index) override;
    bool hasMoreSubSteps() const override { return m_subIndex < std::ssize(m_steps); }

private:
    recall_header m_header;
    std::vector<RecallStep> m_steps;
    recall_footer m_footer;
    int m_subIndex = 0;
};

/// The steps that a feature mask selects.
struct RecallPlan {
    static RecallPlan select(const CSynthMemory& memory, int featureMask, bool upload);
    /// "All" for mask 0, then the name for each bit of the mask, separated by semicolons.
    static QString featureNames();

    std::vector<RecallStep> steps;
    int totalSteps = 0; ///< counting every sub-step
    QString summary;    ///< what they transfer, for the user
};
