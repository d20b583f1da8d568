// Filling a member table from a unit's rule rows (see Member_rules.h).
#include "backend8/arithmetic/Member_rules.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace b8 {

std::string_view Member_signature(std::string_view member) {
  if (member.size() < 4 || member[member.size() - 4] != '_') return {};
  return member.substr(member.size() - 3);
}

void Apply_member_rules(Member_table& table, std::span<const Member_rule> rules) {
  for (const Member_rule& rule : rules) {
    const int own = Signature_index(Member_signature(rule.member));
    if (own < 0) throw std::logic_error("not a member name: " + std::string(rule.member));
    Member_entry entry;
    if (rule.generator != nullptr) {
      entry.generator = rule.generator;
      entry.signature = Member_signature(rule.member);
    } else {
      const int partner = Signature_index(Member_signature(rule.partner));
      if (partner < 0 || table[static_cast<size_t>(partner)].Empty()) {
        throw std::logic_error(std::string(rule.member) + " stands for " + std::string(rule.partner) +
                               ", which has no entry yet");
      }
      entry = table[static_cast<size_t>(partner)];
      if (rule.stored) {
        if (Member_signature(rule.member)[2] != 'B' || Member_signature(rule.partner)[2] != 'A' ||
            entry.store_w) {
          throw std::logic_error(std::string(rule.member) + " stores " + std::string(rule.partner) +
                                 ", which is no member with its result in W");
        }
        entry.store_w = true;
      } else if (rule.widened) {
        const std::string_view s = Member_signature(rule.member);
        if (entry.widen_first || entry.widen_second || entry.exchanged) {
          throw std::logic_error(std::string(rule.member) + " widens into " + std::string(rule.partner) +
                                 ", which is no member of its own");
        }
        entry.widen_first = s[0] == 'T';
        entry.widen_second = s[1] == 'T';
        entry.exchanged = rule.exchanged;
      } else if (rule.exchanged) {
        if (entry.widen_first && entry.widen_second) {
          throw std::logic_error(std::string(rule.member) + " mirrors " + std::string(rule.partner) +
                                 ", which widens both operands");
        }
        // The widened operand keeps its scratch byte: it is the same operand, in the other place.
        std::swap(entry.widen_first, entry.widen_second);
        entry.exchanged = !entry.exchanged;
      }
    }
    table[static_cast<size_t>(own)] = entry;
  }
}

}  // namespace b8
