/*
 * Switches spell checking of the page and message text areas from one checkable menu item whose
 * tick is kept in the additions file. ensureDictionary builds the dictionary and both checkers on
 * the first switch-on, and setEnabled sets the tick and the checkers together.
 */
#include "app/spelling_control.h"

#include "editor/highlighting_memo.h"
#include "editor/spell_checker.h"
#include "platform/additions_file.h"
#include "platform/app_paths.h"
#include "platform/interface_texts.h"
#include "platform/spell_dictionary.h"

#include <QAction>
#include <QMenu>

namespace {

const QStringList Languages = {QStringLiteral("ru_RU"), QStringLiteral("en_US")};

const QString Section = QStringLiteral("Spelling");
const QString OnKey = QStringLiteral("On");

} // namespace

SpellingControl::SpellingControl(const Parts &parts, UserPrompts &prompts, QObject *parent)
    : QObject(parent), m_parts(parts), m_prompts(prompts), m_action(parts.toggle)
{
    connect(m_action, &QAction::triggered, this, [this](bool on) {
        setEnabled(on);
        // Written after setEnabled, so the kept value is the tick as it ended: off when no
        // dictionary could be made usable.
        QString error;
        // The switch is a convenience: when it cannot be kept the program goes on without it.
        if (!additions::writeSwitch(apppaths::additionsFile(), Section, OnKey,
                                    m_action->isChecked(), &error))
            qWarning("%s", qPrintable(error));
    });

    // setChecked does not emit triggered, so restoring the tick loads no dictionary; it takes
    // effect only when setEnabled is called.
    m_action->setChecked(additions::readSwitch(apppaths::additionsFile(), Section, OnKey, true));
}

bool SpellingControl::ensureDictionary()
{
    // Built once: later calls only report whether it is usable, so the missing-language messages
    // come once per run.
    if (m_dictionary)
        return m_dictionary->isUsable();
    m_dictionary = std::make_shared<SpellDictionary>(
        Languages, SpellDictionary::personalFileDefault(), m_parts.dictionaryFolder);
    for (const QString &language : m_dictionary->missingLanguages())
        emit dictionaryMissing(
            interfacetexts::text(interfacetexts::DictionaryMissing).arg(language));
    // Both checkers share the one dictionary and are made even when it is unusable; m_page and
    // m_message are always set together.
    m_page = new SpellChecker(m_parts.page, m_dictionary, m_prompts, this);
    m_message = new SpellChecker(m_parts.message, m_dictionary, m_prompts, this);
    for (QMenu *menu : m_parts.pageMenus)
        m_page->attachMenu(menu);
    m_message->attachMenu(m_parts.messageMenu);
    return m_dictionary->isUsable();
}

void SpellingControl::setEnabled(bool on)
{
    // No dictionary at all: the switch cannot stay on.
    if (on && !ensureDictionary())
        on = false;
    m_action->setChecked(on);
    if (m_page) {
        m_page->setEnabled(on);
        m_message->setEnabled(on);
    }
}
