// SPDX-License-Identifier: MIT
// The English and Italian manual pages kept in step: the same sections in the same order, and
// the same exit statuses with the same messages, which are the program's own texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

struct Page {
  std::vector<std::string> sections;     // .SH headings, in order
  std::vector<std::string> subsections;  // .SS headings, in order
  std::vector<std::string> statuses;     // the .TP items of the exit status section
  std::vector<std::string> messages;     // the quoted bold texts of that section
};

std::string unquoted(std::string text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    return text.substr(1, text.size() - 2);
  return text;
}

// The quoted argument of a ".B" or ".BR" line, or "" when it has none.
std::string quoted_argument(const std::string& line) {
  const auto first = line.find('"');
  const auto last = line.rfind('"');
  if (first == std::string::npos || last == first) return "";
  return line.substr(first + 1, last - first - 1);
}

Page read_page(const std::string& path, const std::string& exit_status_heading) {
  std::ifstream in(path);
  EXPECT_TRUE(in) << "cannot read " << path;
  Page page;
  bool in_exit_status = false;
  bool item_next = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(".SH ")) {
      page.sections.push_back(unquoted(line.substr(4)));
      in_exit_status = page.sections.back() == exit_status_heading;
    } else if (line.starts_with(".SS ")) {
      page.subsections.push_back(line.substr(4));
    } else if (in_exit_status && line == ".TP") {
      item_next = true;
    } else if (in_exit_status && item_next && line.starts_with(".B ")) {
      page.statuses.push_back(line.substr(3));
      item_next = false;
    } else if (in_exit_status && (line.starts_with(".B ") || line.starts_with(".BR "))) {
      const std::string text = quoted_argument(line);
      if (!text.empty()) page.messages.push_back(text);
    }
  }
  return page;
}

const std::map<std::string, std::string> italian_heading = {{"NAME", "NOME"},
                                                            {"SYNOPSIS", "SINTASSI"},
                                                            {"DESCRIPTION", "DESCRIZIONE"},
                                                            {"EXIT STATUS", "CODICE DI USCITA"},
                                                            {"EXAMPLES", "ESEMPI"},
                                                            {"NOTES", "NOTE"},
                                                            {"COPYRIGHT", "COPYRIGHT"}};

class ManualPages : public testing::Test {
 protected:
  Page english = read_page(FREQUENZA_MANUAL_EN, "EXIT STATUS");
  Page italian = read_page(FREQUENZA_MANUAL_IT, "CODICE DI USCITA");
};

}  // namespace

TEST_F(ManualPages, SameSectionsInTheSameOrder) {
  ASSERT_EQ(english.sections.size(), italian.sections.size());
  for (std::size_t s = 0; s < english.sections.size(); ++s) {
    const auto translated = italian_heading.find(english.sections[s]);
    ASSERT_NE(translated, italian_heading.end())
        << "no Italian heading for " << english.sections[s];
    EXPECT_EQ(italian.sections[s], translated->second) << "section " << s + 1;
  }
  EXPECT_EQ(english.subsections.size(), italian.subsections.size());
}

TEST_F(ManualPages, SameExitStatusesAndMessages) {
  EXPECT_EQ(english.statuses, (std::vector<std::string>{"0", "1", "3"}));
  EXPECT_EQ(italian.statuses, english.statuses);
  EXPECT_EQ(italian.messages, english.messages);
  // The messages are the program's own, byte for byte.
  for (const std::string& message :
       {std::string("Errore: impossibile leggere il numero di prove."),
        std::string("Errore: K deve essere compreso tra 0 e 1073741822."),
        std::string("Abnormal program termination")})
    EXPECT_NE(std::find(english.messages.begin(), english.messages.end(), message),
              english.messages.end())
        << message;
}
