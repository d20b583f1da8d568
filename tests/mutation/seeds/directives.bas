' Directives: a preprocessor constant and a define that choose the text the program is made of.
Device = 18F25K22
Clock = 16

#const Limit = 5
#define Fast

Const Target As Byte = 6
Dim Steps As Byte

Sub Main()
   Steps = 0
#if defined(Fast) and Limit > 3
   While Steps < Target
      Steps = Steps + 2
   End While
#else
   While Steps < Target
      Steps = Steps + 1
   End While
#endif
   While True
   End While
End Sub
