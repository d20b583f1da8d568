' Serial output through the PIC18's first UART (TX on RC6, RB7 on the 18F14K50), for programs
' that print what they compute as "expression => value" lines on a terminal or on the
' simulator's UART. Numbers are written digit by digit, so no string conversion is needed.
'
' The baud rate is fixed when compiling, from the program's CLOCK and SERIAL_BAUD (9600 unless
' the program sets #option SERIAL_BAUD = 19200 before it imports this module). Call Open once,
' then Show, Write, WriteUInt, WriteInt and NewLine.
Module SerialOut

#option SERIAL_BAUD = 9600

Const ClockHz As UInteger = _clock * 1000000
#if _device = "18f452" then
' 8-bit baud-rate generator, high speed: clock / (16 x baud) - 1.
Const Divider As UShort = (ClockHz + 8 * SERIAL_BAUD) \ (16 * SERIAL_BAUD) - 1
#else
' 16-bit baud-rate generator, high speed: clock / (4 x baud) - 1.
Const Divider As UShort = (ClockHz + 2 * SERIAL_BAUD) \ (4 * SERIAL_BAUD) - 1
#endif

' Sets the baud rate and switches the transmitter on.
Public Sub Open()
#if _device = "18f14k50" then
   ANSELH.3 = 0
   TRISB.5 = 1
   TRISB.7 = 1
#else
   TRISC.6 = 1
   TRISC.7 = 1
#endif
#if _device <> "18f14k50" andalso _device <> "18f452" then
   ANSELC.6 = 0
   ANSELC.7 = 0
#endif
#if _device <> "18f452" then
   BAUDCON = $08
   SPBRGH = Divider >> 8
#endif
   SPBRG = Divider And $FF
   TXSTA = $24
   RCSTA = $90
End Sub

' One byte, sent as soon as the transmit buffer is free.
Public Sub WriteByte(pValue As Byte)
   While TXIF = 0
   End While
   TXREG = pValue
End Sub

' The characters of a text up to its end: a text in quotes or in program memory. Every string
' ends in a zero byte, so the loop needs no bound.
Public Overloads Sub Write(ByRefConst pText As String)
   Dim Index As Byte
   Dim Value As Byte
   Index = 0
   Value = CByte(pText(Index))
   While Value <> 0
      WriteByte(Value)
      Index += 1
      Value = CByte(pText(Index))
   End While
End Sub

' The characters of a string variable in RAM up to its end.
Public Overloads Sub Write(ByRef pText As String)
   Dim Index As Byte
   Dim Value As Byte
   Index = 0
   Value = CByte(pText(Index))
   While Value <> 0
      WriteByte(Value)
      Index += 1
      Value = CByte(pText(Index))
   End While
End Sub

' Carriage return and line feed.
Public Sub NewLine()
   WriteByte(13)
   WriteByte(10)
End Sub

' An unsigned number in decimal.
Public Sub WriteUInt(pValue As UInteger)
   Dim Digits(10) As Byte
   Dim Count As Byte
   Count = 0
   Do
      Digits(Count) = pValue Mod 10
      pValue = pValue / 10
      Count += 1
   Loop Until pValue = 0
   While Count > 0
      Count -= 1
      WriteByte(Digits(Count) + 48)
   End While
End Sub

' A signed number in decimal, with a minus sign when it is negative.
Public Sub WriteInt(pValue As Integer)
   If pValue < 0 Then
      WriteByte(45)
      WriteUInt(CUInt(-pValue))
   Else
      WriteUInt(CUInt(pValue))
   End If
End Sub

' The lines "expression => value" for each kind of value. The expression is a text in quotes;
' a string value is a string variable, passed by reference. A string passed by constant
' reference cannot be handed on whole, so each form writes its expression itself.
Public Overloads Sub Show(ByRefConst pExpression As String, pValue As Integer)
   Dim Index As Byte
   Dim Value As Byte
   Index = 0
   Value = CByte(pExpression(Index))
   While Value <> 0
      WriteByte(Value)
      Index += 1
      Value = CByte(pExpression(Index))
   End While
   Write(" => ")
   WriteInt(pValue)
   NewLine()
End Sub

Public Overloads Sub Show(ByRefConst pExpression As String, pValue As UInteger)
   Dim Index As Byte
   Dim Value As Byte
   Index = 0
   Value = CByte(pExpression(Index))
   While Value <> 0
      WriteByte(Value)
      Index += 1
      Value = CByte(pExpression(Index))
   End While
   Write(" => ")
   WriteUInt(pValue)
   NewLine()
End Sub

Public Overloads Sub Show(ByRefConst pExpression As String, pValue As Boolean)
   Dim Index As Byte
   Dim Value As Byte
   Index = 0
   Value = CByte(pExpression(Index))
   While Value <> 0
      WriteByte(Value)
      Index += 1
      Value = CByte(pExpression(Index))
   End While
   If pValue Then
      Write(" => true")
   Else
      Write(" => false")
   End If
   NewLine()
End Sub

Public Overloads Sub Show(ByRefConst pExpression As String, ByRef pValue As String)
   Dim Index As Byte
   Dim Value As Byte
   Index = 0
   Value = CByte(pExpression(Index))
   While Value <> 0
      WriteByte(Value)
      Index += 1
      Value = CByte(pExpression(Index))
   End While
   Write(" => ")
   Write(pValue)
   NewLine()
End Sub

End Module
