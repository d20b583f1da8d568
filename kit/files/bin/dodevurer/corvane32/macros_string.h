/* Strings for the C that the compiler writes for the Corvane 32 toolsuite: assignment,
 * comparison and concatenation of strings ended by a 0 byte, through the index registers. a0
 * holds the destination (or the first string of a comparison), a1 the source (or the second
 * string); a string in program memory is read through a1 too. A string operand that is written
 * as an argument is an address held as a number.
 *
 * A comparison only records whether the two strings were equal; __Equal_Str and __NotEqual_Str
 * then jump on that record, so they are written as statements with a goto. Every routine copes
 * with a destination that is also one of its sources (S = S + T, S = T + S), and keeps what
 * fits in the room __Room_Str gave the destination, cutting the rest. */
#ifndef CV_RT_MACROS_STRING_H
#define CV_RT_MACROS_STRING_H

#include "macros.h"

/* The outcome of the last __Compare_SS or __Compare_SSC: 1 when the strings were equal. */
static volatile __cv_u8 __cv_str_equal __attribute__((unused));

static inline __cv_u32 __cv_str_length(__cv_u32 s) {
  volatile const __cv_u8* p = __CV_BYTES(s);
  __cv_u32 n = 0;
  for (; p[n] != 0; ++n) {
  }
  return n;
}

/* The room of the destination of the next assignment or join, its ending 0 included: set by
 * __Room_Str before each one; the routines keep the first characters that fit and cut the rest. */
static volatile __cv_u32 __cv_str_room __attribute__((unused)) = 0xFFFFFFFFu;

/* The characters a destination may take: its room without the ending 0. */
static inline __cv_u32 __cv_str_fit(void) {
  return __cv_str_room > 0 ? __cv_str_room - 1 : 0;
}

static inline __cv_u32 __cv_min(__cv_u32 a, __cv_u32 b) {
  return a < b ? a : b;
}

/* d = the string at s (with its ending 0), cut to the room. */
static inline void __cv_str_assign(__cv_u32 d, __cv_u32 s) {
  const __cv_u32 n = __cv_min(__cv_str_length(s), __cv_str_fit());
  __cv_copy(d, s, n);
  __CV_BYTES(d)[n] = 0;
}

/* d = d followed by the string at s, cut to the room; s may be d itself. */
static inline void __cv_str_append(__cv_u32 d, __cv_u32 s) {
  const __cv_u32 room = __cv_str_fit();
  const __cv_u32 n = __cv_min(__cv_str_length(d), room);
  const __cv_u32 m = __cv_min(__cv_str_length(s), room - n);
  __cv_copy(d + n, s, m);
  __CV_BYTES(d)[n + m] = 0;
}

/* d = the string at s followed by the string at t, cut to the room; either may be d itself. */
static inline void __cv_str_join(__cv_u32 d, __cv_u32 s, __cv_u32 t) {
  const __cv_u32 room = __cv_str_fit();
  const __cv_u32 n = __cv_min(__cv_str_length(s), room);
  const __cv_u32 m = __cv_min(__cv_str_length(t), room - n);
  /* The second part first: t may be d. The copy leaves the first n bytes of d alone, so s keeps
   * its text when it is d, and when t is d it has been read before s overwrites it. */
  __cv_copy(d + n, t, m);
  __cv_copy(d, s, n);
  __CV_BYTES(d)[n + m] = 0;
}

/* d = the one character c followed by the string at s, cut to the room; s may be d itself. */
static inline void __cv_str_prepend_char(__cv_u32 d, __cv_u8 c, __cv_u32 s) {
  const __cv_u32 room = __cv_str_fit();
  if (room == 0) {
    __CV_BYTES(d)[0] = 0;
    return;
  }
  const __cv_u32 m = __cv_min(__cv_str_length(s), room - 1);
  __cv_copy(d + 1, s, m);
  __CV_BYTES(d)[0] = c;
  __CV_BYTES(d)[m + 1] = 0;
}

/* d = the string at s followed by the one character c, cut to the room; s may be d itself. */
static inline void __cv_str_append_char(__cv_u32 d, __cv_u32 s, __cv_u8 c) {
  const __cv_u32 room = __cv_str_fit();
  __cv_u32 m = __cv_min(__cv_str_length(s), room);
  __cv_copy(d, s, m);
  if (m < room) __CV_BYTES(d)[m++] = c;
  __CV_BYTES(d)[m] = 0;
}

/* d = the characters c1 and c2 (a 0 ends the string early), cut to the room. */
static inline void __cv_str_two_chars(__cv_u32 d, __cv_u8 c1, __cv_u8 c2) {
  volatile __cv_u8* p = __CV_BYTES(d);
  const __cv_u32 room = __cv_str_fit();
  __cv_u32 n = 0;
  if (c1 != 0 && n < room) p[n++] = c1;
  if (c1 != 0 && c2 != 0 && n < room) p[n++] = c2;
  p[n] = 0;
}

static inline __cv_u8 __cv_str_same(__cv_u32 s, __cv_u32 t) {
  volatile const __cv_u8* p = __CV_BYTES(s);
  volatile const __cv_u8* q = __CV_BYTES(t);
  for (__cv_u32 i = 0;; ++i) {
    if (p[i] != q[i]) return 0;
    if (p[i] == 0) return 1;
  }
}

/* Whether the string at s is the one character c (the character 0 is the empty string). */
static inline __cv_u8 __cv_str_is_char(__cv_u32 s, __cv_u8 c) {
  volatile const __cv_u8* p = __CV_BYTES(s);
  return (__cv_u8)(p[0] == c && (c == 0 || p[1] == 0));
}

/* The room of the next assignment or join, its ending 0 included. */
#define __Room_Str(n) (__cv_str_room = (__cv_u32)(n))

/* Assignment: a0 = the string at a1 (program memory or RAM), or one character. */
#define __Assign_CS() __cv_str_assign(a0, a1)
#define __Assign_SS() __cv_str_assign(a0, a1)
#define __AssignChar_CS(c) __cv_str_two_chars(a0, (__cv_u8)(c), 0)
#define __AssignChar_RS(c) __cv_str_two_chars(a0, (__cv_u8)(c), 0)

/* Comparison of the strings at a0 and a1, then a jump to a label on its outcome. */
#define __Compare_SS() (__cv_str_equal = __cv_str_same(a0, a1))
#define __Compare_SSC() (__cv_str_equal = __cv_str_same(a0, a1))
#define __Equal_Str(label) \
  if (__cv_str_equal) goto label
#define __NotEqual_Str(label) \
  if (!__cv_str_equal) goto label

/* The string at a0 against the empty string or one character, with a jump to a label. The
 * equality forms name the label that follows them as well, and go there when unequal. */
#define __EQNull(label) \
  if (__CV_BYTES(a0)[0] == 0) goto label
#define __NENull(label) \
  if (__CV_BYTES(a0)[0] != 0) goto label
#define __EQChar_CS(c, next, label)       \
  if (__cv_str_is_char(a0, (__cv_u8)(c))) \
    goto label;                           \
  else                                    \
    goto next
#define __EQChar_RS(c, next, label) __EQChar_CS(c, next, label)
#define __NEChar_CS(c, label) \
  if (!__cv_str_is_char(a0, (__cv_u8)(c))) goto label
#define __NEChar_RS(c, label) __NEChar_CS(c, label)

/* Concatenation into a0. */
#define __Concat_CS() __cv_str_append(a0, a1)
#define __Concat_SC() __cv_str_append(a0, a1)
#define __Concat_SS(t) __cv_str_join(a0, a1, (__cv_u32)(t))
#define __ConcatChar_CS(c) __cv_str_prepend_char(a0, (__cv_u8)(c), a1)
#define __ConcatChar_RS(r) __cv_str_prepend_char(a0, (__cv_u8)(r), a1)
#define __ConcatChar_RCS(r) __cv_str_prepend_char(a0, (__cv_u8)(r), a1)
#define __ConcatChar_SC(c) __cv_str_append_char(a0, a1, (__cv_u8)(c))
#define __ConcatChar_SR(r) __cv_str_append_char(a0, a1, (__cv_u8)(r))
#define __ConcatChar_CSR(r) __cv_str_append_char(a0, a1, (__cv_u8)(r))
#define __ConcatChar_CR(c, r) __cv_str_two_chars(a0, (__cv_u8)(c), (__cv_u8)(r))
#define __ConcatChar_RC(r, c) __cv_str_two_chars(a0, (__cv_u8)(r), (__cv_u8)(c))
#define __ConcatChar_RR(r1, r2) __cv_str_two_chars(a0, (__cv_u8)(r1), (__cv_u8)(r2))

#endif
