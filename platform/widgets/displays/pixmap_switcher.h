#pragma once

#include "platform/widgets/control_look.h"

#include <QLabel>

/// Shows one state of its combined image; nothing for a state that the image does not have.
class VANTO_EXPORT CPixmapSwitcher : public QLabel, public ControlLook {
    Q_OBJECT

public:
    explicit CPixmapSwitcher(QWidget* parent = nullptr, const QString& name = {});

    int currentImage() const { return m_index; }

public slots:
    void setCurrentImage(int index);

signals:
    void indexChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_index = 0;
};
