' Labels: a loop made of GoTo, a label taken by AddressOf, and a label in each procedure.
Device = 18F25K22
Clock = 16

Dim Count As Byte
Dim Where As Word

Sub Wait(Ticks As Byte)
Again:
   If Ticks > 0 Then
      Ticks = Ticks - 1
      GoTo Again
   End If
End Sub

Sub Main()
   Count = 0
Again:
   Count = Count + 1
   Wait(Count)
   If Count < 3 Then
      GoTo Again
   End If
   Where = AddressOf(Again)
   While True
   End While
End Sub
