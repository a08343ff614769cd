// A second workstation that changes one field of a stored record through its card and saves,
// for the tests of two workstations on one record. Reads commands line by line from its
// standard input and answers each with "ok" or "refused <the message it was shown>".
//   open <folder> <organisation>
//   bank <key> region|adress <text>            the bank editor on a bank
//   item <kind> <key> ved|okato|name <text>    the analytic item editor on an item
//   card <row> kpp|adress|inn <text>           the counterparties window on a card's main row
//   requisite <row> kpp|adress|inn <text>      the requisites editor alone on one row
//   quit

#include "reference/form_analitika_edit.h"
#include "reference/form_bank_edit.h"
#include "reference/form_bankrek.h"
#include "reference_peer.h"

#include <QCoreApplication>

#include <iostream>
#include <memory>
#include <string>

namespace {

using namespace vorn;

QString* requisiteField(reference::Requisite& r, const QString& name) {
    if (name == "kpp") {
        return &r.kpp;
    }
    if (name == "adress") {
        return &r.adress;
    }
    if (name == "inn") {
        return &r.inn;
    }
    return nullptr;
}

bool saveRequisite(shell::Session& session, int mode, const QStringList& words) {
    reference::BankrekCall call;
    call.mode = mode;
    call.key = words[1].toLongLong();
    reference::form_bankrek window(session, call);
    window.Init();
    if (mode == 1) {
        window.m_buton_edit();
    }
    QString* field = requisiteField(window.shown, words[2]);
    if (!window.flag_edit || !field) {
        return false;
    }
    *field = words.mid(3).join(u' ');
    return window.save();
}

bool saveBank(shell::Session& session, ui::Ui& ui, const QStringList& words) {
    reference::form_bank_edit form(session.database(), session.oorg, ui, words[1].toLongLong());
    const QString text = words.mid(3).join(u' ');
    if (words[2] == "region") {
        form.txtBregion = text;
    } else if (words[2] == "adress") {
        form.txtAdress = text;
    } else {
        return false;
    }
    return form.cmdSave();
}

bool saveItem(shell::Session& session, const QStringList& words) {
    reference::form_analitika_edit form(
        session, reference::AnalitikaEditCall::ofDictionary(words[1], words[2].toLongLong()));
    form.Init();
    const QString text = words.mid(4).join(u' ');
    if (words[3] == "ved") {
        form.txtVed = text;
    } else if (words[3] == "okato") {
        form.txtOkato = text;
    } else if (words[3] == "name") {
        form.txtIm = text;
    } else {
        return false;
    }
    return form.cmdOk();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    test::referencepeer::Answers answers;
    std::unique_ptr<shell::Session> session;
    std::string line;
    while (std::getline(std::cin, line)) {
        const QStringList words =
            QString::fromStdString(line).trimmed().split(u' ', Qt::SkipEmptyParts);
        const QString verb = words.value(0);
        if (verb == "quit") {
            break;
        }
        if (verb == "open" && words.size() == 3) {
            session = test::referencepeer::openSession(words[1], answers);
            if (session) {
                session->pub.m_kodorg = words[2].toInt();
                session->pub.m_year = 2024;
            }
            std::cout << (session ? "ok" : "refused open") << std::endl;
            continue;
        }
        bool saved = false;
        bool known = session != nullptr;
        const auto shownBefore = answers.shown().size();
        if (known && verb == "bank" && words.size() >= 4) {
            saved = saveBank(*session, answers, words);
        } else if (known && verb == "item" && words.size() >= 5) {
            saved = saveItem(*session, words);
        } else if (known && (verb == "card" || verb == "requisite") && words.size() >= 4) {
            saved = saveRequisite(*session, verb == "card" ? 1 : 2, words);
        } else {
            known = false;
        }
        if (!known) {
            std::cout << "refused unknown" << std::endl;
        } else if (saved) {
            std::cout << "ok" << std::endl;
        } else {
            const bool told = answers.shown().size() > shownBefore;
            std::cout << "refused " << (told ? answers.last().toStdString() : std::string("-"))
                      << std::endl;
        }
    }
    return 0;
}
