// The base of every page the introduction frame shows, and of the about page of the settings:
// a widget that carries what the frame presents around it (title, the texts and states of the
// frame's two buttons, a content type), the widths of its text column on the screen's unit
// grid, the hooks the frame calls for button presses and input actions, and a reader of the
// theme's HTML documents.
#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QWidget>

class Action;

// The theme property file of the introduction.
inline const QString INTRO_VIEW_PROPERTIES_FILENAME = QStringLiteral("intro.properties");

class ContentPage : public QWidget {
    Q_OBJECT
public:
    // The frame does not look at it; it names the kind of page.
    enum ContentType {
        CONTENT_NOT_SET = 0,
        CONTENT_EULA = 2,
        CONTENT_LOCATION = 3,
        CONTENT_ABOUT = 6,
        CONTENT_INSTRUCTION = 7,
        CONTENT_RECEIVER = 8,
    };

    explicit ContentPage(QWidget *parent = nullptr);

    virtual QString getTitleText() { return _titleText; }
    // An empty name makes the frame hide that button.
    virtual QString getNameOfLeftButton() { return _nameOfLeftButton; }
    virtual QString getNameOfRigthButton() { return _nameOfRigthButton; }
    virtual void setNameOfLeftButton(QString name) { _nameOfLeftButton = std::move(name); }
    virtual void setNameOfRigthButton(QString name) { _nameOfRigthButton = std::move(name); }
    virtual void setTitleText(QString title) { _titleText = std::move(title); }
    virtual ContentType getType() { return _type; }
    virtual void setType(ContentType type) { _type = type; }
    // Called by the frame for a press of its left or right button, before it reports the press.
    virtual void leftButtonAction() {}
    virtual void rigthButtonAction() {}
    // Pages take no keyboard focus through this; Qt's own setFocus stays reachable.
    virtual void setFocus(Qt::FocusReason) {}
    using QWidget::setFocus;
    // Offered every action first by the frame; a page that uses one sets its code to 0.
    virtual void handleAction(Action *action);

    bool getLeftButtonState() const { return _leftButtonState; }
    bool getRigthButtonState() const { return _rigthButtonState; }
    // The page's focus flag, not the widget's keyboard focus.
    void setFocus(bool focus) { _focus = focus; }
    bool hasFocus() const { return _focus; }

    // Moves the focus among the page's own widgets by -1 or +1; true when one of them has it.
    bool handlefocus(int step);
    // The text of the file, or "Couldn't open <file>: <error>", which is also logged.
    QString loadHtmlFile(QString path);
    // The text of a theme document, read as UTF-8 from a regular file only; nothing, and the
    // reason in `error`, when it cannot be read.
    static std::optional<QString> readDocument(const QString &path, QString *error);

    // The text column of a page on the screen's grid: up to three units beside the frame's
    // navigation unit, with the spacers between them; 0 when the grid leaves no unit.
    static int gridContentWidth();
    // All the units beside the navigation unit; 0 when there are none.
    static int gridTotalWidth();
    // The theme's introduction folder, ending in a slash.
    static QString introFolder();

signals:
    void signal_leftButtonState(bool isEnabled);
    void signal_rigthButtonState(bool isEnabled);

protected:
    QString _titleText;
    QString _nameOfLeftButton;
    QString _nameOfRigthButton;
    bool _leftButtonState = true;
    bool _rigthButtonState = true;
    ContentType _type = CONTENT_NOT_SET;
    int _contentWidth = 0;
    int _contentTotalWidth = 0;
    QList<QWidget *> _focusWidgets;
    int _focusIndex = 0;
    bool _focus = true;
};
