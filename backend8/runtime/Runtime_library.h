#pragma once
// The run-time library's texts, all in one call: registers the text of every row of the
// writer's routine table with `Register_routine_text`. The writer calls it the first time it
// writes routines, unless a test has taken the table over with `Clear_routine_texts`; a test
// that wants the library's own texts back calls it itself.
namespace b8 {

void Register_runtime_library();

}  // namespace b8
