' Strings: fixed-size string variables, assignment, joining and comparison, printed on the
' serial port.
Device = 18F25K22
Clock = 16

Config FOSC = INTIO67, WDTEN = OFF, LVP = OFF

Imports SerialOut

Dim First As String(12)
Dim Last As String(12)
Dim Full As String(32)

Sub Main()
   OSCCON = $72
   Open()
   First = "Ada"
   Last = "Lovelace"
   Full = First + " " + Last
   Show("First", First)
   Show("Full", Full)
   Show("First is Ada", First = "Ada")
   Show("First = Last", First = Last)
   Full = "count: "
   Full += "3"
   Show("Full", Full)
End Sub
