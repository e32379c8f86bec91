// SPDX-License-Identifier: MIT
// The program's fixed texts, as the tests expect them byte for byte.
#pragma once

#include <string>

namespace dialogue {

inline const std::string banner =
    "Programma per il calcolo della frequenza per cui\n"
    "in un insieme di N elementi, estraendone K con rimessa,\n"
    "se ne ottengano al massimo esattamente Z uguali.\n\n\n"
    "Stima per simulazione: ogni prova estrae K valori, li ordina\n"
    "e conta la prova se il gruppo piu' numeroso di valori uguali ne ha Z.\n\n\n";
inline const std::string prompts =
    "Digitare il numero di prove: Digitare il numero N: Digitare il numero K: "
    "Digitare il numero Z: ";
inline const std::string progress = "\n\n Sto calcolando....... \n\n\n";
inline const std::string closing = "\n\nInserire un numero e digitare invio per terminare...";

}  // namespace dialogue
