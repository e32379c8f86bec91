#include "run.hpp"

#include <array>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "numbers.hpp"
#include "simulation/random_draws.hpp"
#include "trials.hpp"

namespace frequenza {
namespace {

// The number of trials when none is typed.
constexpr std::int32_t preset_trial_count = 10'000'000;
// The largest K whose buffer of K+1 elements, 4 * (K+1) bytes, fits a 32-bit byte count.
constexpr std::int32_t largest_K = 1'073'741'822;

constexpr std::string_view banner[] = {
    "Programma per il calcolo della frequenza per cui\n",
    "in un insieme di N elementi, estraendone K con rimessa,\n",
    "se ne ottengano al massimo esattamente Z uguali.\n\n\n",
    "Stima per simulazione: ogni prova estrae K valori, li ordina\n",
    "e conta la prova se il gruppo piu' numeroso di valori uguali ne ha Z.\n\n\n",
};

struct Question {
  std::string_view prompt;
  std::string_view subject;  // what the message names when the answer cannot be read
};

constexpr std::array<Question, 4> questions = {{
    {"Digitare il numero di prove: ", "il numero di prove"},
    {"Digitare il numero N: ", "il numero N"},
    {"Digitare il numero K: ", "il numero K"},
    {"Digitare il numero Z: ", "il numero Z"},
}};

constexpr std::string_view progress_line = "\n\n Sto calcolando....... \n\n\n";
constexpr std::string_view cannot_read = "Errore: impossibile leggere ";
constexpr std::string_view K_out_of_range = "Errore: K deve essere compreso tra 0 e 1073741822.\n";
constexpr std::string_view abnormal_termination = "\nAbnormal program termination\n";
constexpr std::string_view closing_prompt =
    "\n\nInserire un numero e digitare invio per terminare...";

// Exit statuses.
constexpr int completed = 0;
constexpr int refused = 1;  // a number could not be read, or K is out of range
constexpr int no_memory = 3;

// Ends a run that cannot go on: what was written stays, the message goes to standard error.
int refuse(const ConsoleStreams& console, ConsoleOutput& out, std::string_view message) {
  out.flush();
  console.error(message.data(), message.size());
  return refused;
}

// The draws buffer of K+1 elements with its sentinel slot set; null when memory is short.
std::unique_ptr<std::int32_t[]> obtain_draws(std::int32_t N, std::int32_t K) {
  const auto size = static_cast<std::size_t>(K) + 1;
  std::unique_ptr<std::int32_t[]> draws(new (std::nothrow) std::int32_t[size]);
  if (draws) draws[size - 1] = sentinel_for(N);
  return draws;
}

void write_report(ConsoleOutput& out, std::int32_t N, std::int32_t K, std::int32_t Z,
                  std::int32_t hit_count, std::int32_t trial_count) {
  out.write("La frequenza per cui in un insieme di ");
  out.write(N);
  out.write(" elementi, estraendone ");
  out.write(K);
  out.write(" con rimessa ");
  out.write("se ne ottengano al massimo esattamente ");
  out.write(Z);
  out.write(" uguali, e': ");
  out.write(hit_count);
  out.write(" / ");
  out.write(trial_count);
  out.write(" = ");
  out.write_quotient(quotient(hit_count, trial_count));
  out.write("\n");
  out.flush();
}

}  // namespace

int run(const ConsoleStreams& console, const Clock& clock) {
  ConsoleOutput out(console.output, console.output_is_terminal);
  ConsoleInput in(console.input, out);

  for (const std::string_view piece : banner) out.write(piece);
  std::array<std::int32_t, 4> typed = {preset_trial_count, 0, 0, 0};
  for (std::size_t q = 0; q < questions.size(); ++q) {
    out.write(questions[q].prompt);
    const NumberRead read = in.read_number();
    if (read.outcome != ReadOutcome::number)
      return refuse(console, out,
                    std::string(cannot_read) + std::string(questions[q].subject) + ".\n");
    typed[q] = read.value;
  }
  const auto [trial_count, N, K, Z] = typed;
  if (K < 0 || K > largest_K) return refuse(console, out, K_out_of_range);

  out.write(progress_line);
  const std::unique_ptr<std::int32_t[]> draws = obtain_draws(N, K);
  if (!draws) {
    out.discard();
    console.error(abnormal_termination.data(), abnormal_termination.size());
    return no_memory;
  }
  simulation::seed_random(static_cast<std::uint32_t>(clock()));
  const std::int32_t hit_count = count_hits(trial_count, N, K, Z, draws.get());
  write_report(out, N, K, Z, hit_count, trial_count);

  out.write(closing_prompt);
  in.read_character();
  out.flush();
  return completed;
}

}  // namespace frequenza
