' Type names every program knows on every core: the usual names of the integer widths and of
' the real type, as aliases of the language's own types.
Module SystemTypes

Public Type Word = UShort
Public Type DWord = UInteger
Public Type LongWord = UInteger
Public Type ShortInt = SByte
Public Type SmallInt = Short
Public Type LongInt = Integer
Public Type Float = Single

End Module
