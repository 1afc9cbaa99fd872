#pragma once

#include "platform/export.h"

#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;

/// A picture that is painted in code, so it is sharp at every size and pixel ratio. It may have several
/// states (sub-images). A plain value; paint it on the GUI thread.
class VANTO_EXPORT Image {
public:
    /// Paints one state, in coordinates from (0, 0) to the image's size, with antialiasing on.
    using Painter = std::function<void(QPainter&, int state)>;

    Image() = default;
    Image(QSize size, int states, Painter painter);

    bool isNull() const { return !m_painter; }
    QSize size() const { return m_size; }
    int states() const { return m_states; }

    /// Paints a state scaled to `target`; nothing for a state the image does not have.
    void paint(QPainter& painter, const QRectF& target, int state = 0) const;
    /// A state at the image's own size, fine enough for the application's screens.
    QPixmap pixmap(int state = 0) const;
    /// A state as an icon that is painted anew for each size, and dimmed when disabled.
    QIcon icon(int state = 0) const;

private:
    QSize m_size;
    int m_states = 0;
    Painter m_painter;
};

/// The image source: the pictures that windows share, by name.
namespace images {

inline constexpr char kProductIcon[] = "vanto_V-Z_QZ_VCE_apri__win32-256_icon.png";
inline constexpr char kSmallProductIcon[] = "vanto_V-Z_QZ_VCE_apri__win16-256_icon.png";
/// One state per main category.
inline constexpr char kVoiceCategories[] = "vanto_VoiceCategories.png";
/// One state per connection type of the two insertion effects.
inline constexpr char kNormalRouting[] = "vanto_VNT_InsConnectNorm.png";
inline constexpr char kDrumRouting[] = "vanto_VNT_InsConnectDrum.png";
inline constexpr char kPluginRouting[] = "vanto_VNT_InsConnectPlugin.png";
/// State 0: the drum key goes straight to its output; state 1: on through the effects.
inline constexpr char kDrumKeyRouting[] = "vanto_drumkey_inseff.png";
/// Button faces with the states off, on, disabled off and disabled on.
inline constexpr char kLampA[] = "vanto_VNT_Ins1LED.png";
inline constexpr char kLampB[] = "vanto_VNT_Ins2LED.png";

/// The image of that name; a null image when there is none.
VANTO_EXPORT Image find(const QString& name);

} // namespace images
