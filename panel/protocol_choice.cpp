// The protocol lists' values and their letters, used by the dispatch and the batch planner.
#include "panel/protocol_choice.h"

char protocol_letter(int32_t list_value) {
  switch (list_value) {
    case 1:
      return 'a';
    case 2:
      return 'b';
    default:
      return 'g';
  }
}

int32_t protocol_list_value(char letter) {
  switch (letter) {
    case 'a':
      return 1;
    case 'b':
      return 2;
    case 'g':
      return 3;
    default:
      return 0;
  }
}
