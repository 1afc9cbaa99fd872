#pragma once

#include "platform/widgets/theme.h"

#include <QPolygon>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

/// Builds a fixed-geometry panel from tables. GUI thread only.
namespace form {

enum class Kind {
    Dial,       ///< CDial
    TextSlider, ///< CTextSlider
    Fader,      ///< CFader
    Popup,      ///< CPopup
    Switch,     ///< COnOffButton that stays on or off
    Button,     ///< COnOffButton that only reports clicks
    Radio,      ///< CRadioButton
    Hotspot,    ///< CHotspotLabel that answers the left and the right button
    Display,    ///< CLabelDisplay
    NameEditor, ///< CNameEditor
    Picture,    ///< CPixmapSwitcher
    Container,  ///< an invisible QWidget for the controls that name it as their parent
};

/// Where a caption stands. `None` is for a control that a heading or its own legend explains: the caption is
/// then only its accessible name.
enum class Side { Above, AboveLeft, Below, Left, Right, None };

struct Options {
    QString legend;            ///< the text on a button
    int onValue = 0;           ///< of a radio button
    QColor accent;             ///< of a radio button, when not the theme's
    int columns = 1;           ///< of a pop-up's list
    bool sorted = false;       ///< a pop-up's list
    bool numberToolTip = true; ///< off for a knob that has a value field beside it
    QString image;             ///< a name for images::find()
    QRect hotSpot;             ///< when not the whole label
    QString toolTip;
    QString accessibleName; ///< when the caption alone does not tell the control from others
    QRect captionAnchor;    ///< what the caption stands beside, when not the control's own rectangle
    QRect captionRect;      ///< where the caption stands, when the form's table gives its place
    QString parent;         ///< the object name of a container; `rect` is relative to it
    bool focusable = true;
    QString captionName; ///< the caption's object name, when not the control's with "Caption"
};

struct Control {
    Kind kind;
    QString name;
    QString address; ///< the named address, or empty
    QRect rect;
    QString caption; ///< may have two lines
    Side side = Side::Below;
    Options options = {};
};

inline constexpr QSize kKnobSize(26, 26);

/// `group` makes the accessible name of a knob whose caption occurs more than once.
Control knob(const QString& name, const QString& address, QPoint position, const QString& caption,
             const QString& group = {}, Side side = Side::Below);
/// The button that opens the detail dialog of `subject`.
Control detailButton(const QString& name, QPoint position, const QString& subject);

struct Group {
    QString title;
    QRect rect;
};

/// Adds widgets to one parent, which owns them; the builder may go once the form is built. Add the groups
/// first: they, texts and wires lie below the controls, and otherwise later ones on top. Tab moves through
/// the controls in the order they were added.
class Builder {
public:
    /// Gives `parent` the panel's colours. Texts are translated in `context`; named addresses never are.
    explicit Builder(QWidget& parent, const char* context = "@default");

    /// Makes the control and its caption, which hides and shows with it.
    QWidget* add(const Control& control);
    void add(const std::vector<Control>& controls);
    /// Places a child made elsewhere, such as a graph, names it for assistive tools and chains it.
    void adopt(QWidget* widget, const QRect& rect, const QString& accessibleName);
    /// Gives a widget made elsewhere the next place in the tab order.
    void chain(QWidget* widget);

    void addGroup(const Group& group);
    void addGroups(const std::vector<Group>& groups);
    /// A text that belongs to no single control: a column heading, a row number, a graph's caption.
    QWidget* addText(const QString& text, const QRect& rect, Qt::Alignment alignment = Qt::AlignCenter,
                     theme::Font font = theme::Font::Caption);
    /// A thin line of horizontal and vertical stretches: a signal path or, in theme::kOutline, a divider.
    void addWire(const QPolygon& points, const QColor& colour = theme::kWire);

private:
    QString translated(const QString& text) const;
    void addCaption(QWidget& widget, const Control& control);
    void addBackdrop(QWidget* widget, const QRect& rect);

    QWidget& m_parent;
    const char* m_context;
    QWidget* m_firstControl = nullptr;
    QWidget* m_lastInChain = nullptr;
};

/// The descendant of that name and class. A form that lacks it is a programming error, and fatal.
template <typename Widget = QWidget>
Widget* child(const QObject& form, const QString& name)
{
    auto* found = form.findChild<Widget*>(name);
    if (!found)
        qFatal("%s has no control %s", qPrintable(form.objectName()), qPrintable(name));
    return found;
}

} // namespace form
