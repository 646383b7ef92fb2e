/*
 * Wires the main-menu items of the tag commands to a TagCommands object, which inserts caret tags
 * into the memo given by the active-memo callback. Two tables drive most of the wiring. Style
 * commands pair an item with a tag word that goes through the prefix rule. Reference boxes pair an
 * item with an input box whose answer a builder turns into a tag, inserted with the caret rule.
 * connectTagCommands makes the object a child of the main window and skips any item left null.
 */
#include "editor/tag_commands.h"

#include "editor/highlighting_memo.h"
#include "markup/tags.h"
#include "platform/interface_texts.h"
#include "platform/system_colors.h"
#include "platform/user_prompts.h"

#include <QAction>
#include <QWidget>

namespace {

using A = TagCommandActions;

// The prefix-rule commands: menu item and the tag word. Toolbar buttons and context-menu items
// trigger these menu items; the main window routes them.
struct StyleCommand
{
    // A pointer to member lets one table name any field of TagCommandActions; connectTagCommands
    // reads the item through items.*item.
    QAction *TagCommandActions::*item;
    const char *word;
};
// Each word goes unchanged to markup::StyleTag: bold1 gives StyleTag("bolder"), while polybold1
// gives StyleTag("bold").
constexpr StyleCommand styleCommands[] = {
    {&A::left1, "left"},           {&A::center1, "center"},
    {&A::right1, "right"},         {&A::justify1, "justify"},
    {&A::bold1, "bolder"},         {&A::itallic1, "italic"},
    {&A::underline1, "underline"}, {&A::strikeout1, "line-throught"},
    {&A::normal1, "normal"},       {&A::light1, "lighter"},
    {&A::polybold1, "bold"},       {&A::lineontext1, "overline"},
    {&A::blink1, "blink"},         {&A::undoformat1, "n"},
};

// The reference input boxes: menu item, box title, prompt and the tag built from the value.
// The title and the prompt follow the language file.
struct ReferenceBox
{
    QAction *TagCommandActions::*item;
    // The action name is also the key: the connection captures it, and referenceCommand matches it
    // back to find this box.
    const char *action;
    interfacetexts::Text title;
    interfacetexts::Text prompt;
    QString (*build)(const QString &value);
};
const ReferenceBox referenceBoxes[] = {
    {&A::LinkUser1, "LinkUser1", interfacetexts::UserLinkTitle, interfacetexts::UserLinkPrompt,
     markup::UserLinkTag},
    {&A::LinkPath1, "LinkPath1", interfacetexts::SectionLinkTitle,
     interfacetexts::SectionLinkPrompt, markup::SectionLinkTag},
    {&A::LinkFile1, "LinkFile1", interfacetexts::FileLinkTitle, interfacetexts::FileLinkPrompt,
     markup::FileLinkTag},
    {&A::Linktext1, "Linktext1", interfacetexts::ArticleLinkTitle,
     interfacetexts::ArticleLinkPrompt, markup::ArticleLinkTag},
};

template <typename Handler> void connectItem(QAction *item, QObject *context, Handler handler)
{
    // The commands object is the connection's context, so Qt drops the connection when that object
    // is destroyed.
    if (item)
        QObject::connect(item, &QAction::triggered, context, handler);
}

} // namespace

TagCommands::TagCommands(QWidget *mainWindow, insertion::ActiveMemo active, TMemo *messageMemo,
                         UserPrompts &prompts)
    : QObject(mainWindow)
    , m_active(std::move(active))
    , m_messageMemo(messageMemo)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("TagCommands"));
}

void TagCommands::styleCommand(const QString &word)
{
    // activeMemo gives null when no active-memo callback was supplied.
    insertion::prefixRule(activeMemo(), markup::StyleTag(word));
}

void TagCommands::br1Click()
{
    // br1 and the message area's own mbr1 share Ctrl+Enter; two live shortcuts on one key
    // would cancel each other, so br1 does mbr1's job while the message area has the focus.
    if (m_messageMemo && m_messageMemo->hasFocus())
        insertion::lineBreakRule(m_messageMemo);
    else
        insertion::lineBreakRule(activeMemo());
}

void TagCommands::hr1Click()
{
    insertion::caretRule(activeMemo(), markup::StyleTag("hr"));
}

void TagCommands::color1Click()
{
    // The dialog opens on the last colour chosen, black at first; a cancelled or invalid choice
    // inserts nothing and keeps the old colour.
    const std::optional<QColor> chosen = m_prompts.chooseColor(m_lastColor);
    if (!chosen || !chosen->isValid())
        return;
    m_lastColor = *chosen;
    // The converter writes the HTML form into its HTMLColor field, which the caret rule then
    // inserts.
    markup::ColorToHtml(JvRGBToHTML1, systemcolors::fromQColor(*chosen));
    insertion::caretRule(activeMemo(), JvRGBToHTML1.HTMLColor);
}

void TagCommands::referenceCommand(const QString &action)
{
    for (const ReferenceBox &box : referenceBoxes) {
        // An action name that matches no box does nothing.
        if (action != QLatin1String(box.action))
            continue;
        const std::optional<QString> value =
            m_prompts.askText(interfacetexts::text(box.title), interfacetexts::text(box.prompt));
        // Only a cancelled box inserts nothing; an accepted empty answer is still passed to the
        // builder and inserted.
        if (value)
            insertion::caretRule(activeMemo(), box.build(*value));
        return;
    }
}

TagCommands *connectTagCommands(QWidget *mainWindow, const TagCommandActions &items,
                                insertion::ActiveMemo active, TMemo *messageMemo,
                                UserPrompts &prompts)
{
    auto *commands = new TagCommands(mainWindow, std::move(active), messageMemo, prompts);

    for (const StyleCommand &command : styleCommands) {
        // Each handler captures its own copy of the word.
        const QString word = QString::fromLatin1(command.word);
        const auto handler = [commands, word] { commands->styleCommand(word); };
        connectItem(items.*command.item, commands, handler);
    }
    for (const ReferenceBox &box : referenceBoxes) {
        const QString name = QString::fromLatin1(box.action);
        connectItem(items.*box.item, commands,
                    [commands, name] { commands->referenceCommand(name); });
    }
    // These three items fit neither table and are connected one by one.
    connectItem(items.br1, commands, [commands] { commands->br1Click(); });
    connectItem(items.hr1, commands, [commands] { commands->hr1Click(); });
    connectItem(items.color1, commands, [commands] { commands->color1Click(); });
    return commands;
}
