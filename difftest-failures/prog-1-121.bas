' difftest seed 1.121, 32-bit reals: microchip
Device = 18F25K22
Clock = 16
Config FOSC = INTIO67, WDTEN = OFF
#option _showvar = true
Dim v1 As UShort
Dim v2 As SByte
Dim v5 As Integer
Dim R0 As Byte
Dim R1 As Byte
Dim F1 As Byte
Dim P2 As Byte
Dim R2 As String(2)
Dim Q2 As Byte
Dim O2 As String(5)
Dim N2 As Byte
Dim C2 As Byte
Dim R3 As Integer
Dim K3 As SByte
Dim N3 As Byte
Dim R4 As Double
Dim F4 As Double
Dim R5 As Integer
Dim F5 As Integer
Dim R6 As Byte
Dim R7 As Byte
Dim R8 As Double
Dim F8 As Double
Dim R9 As Single
Dim F9 As Single
Sub Main()
   v1 = 127
   v2 = 89
   v5 = (-491956540)
   Select v2
   Case 88
      R0 = 1
   Case 89
      R0 = 2
   Case 90
      R0 = 3
   Case Else
      R0 = 9
   End Select
   If 7 >= (-157) Then
      R1 = 1
   Else
      R1 = 2
   End If
   If 7 >= (-157) Then
      F1 = 1
   Else
      F1 = 2
   End If
   P2 = 77
   Q2 = 88
   C2 = 0
   O2 = "ddx"
   R2 = "a"
   For N2 = 1 To 4
      R2 = "x" + "xy"
      C2 = C2 + 1
   Next
   R3 = 0
   N3 = 0
   For K3 = (-48) To (-40)
      R3 = R3 + K3
      N3 = N3 + 1
   Next
   R4 = (((-88.25) + 37.75) + (-83.25))
   F4 = (((-88.25) + 37.75) + (-83.25))
   R5 = v5
   F5 = (-491956540)
   Select CUShort(v2)
   Case 89
      R6 = 1
   Case 90
      R6 = 2
   Case Else
      R6 = 9
   End Select
   Select (v2 \ (9 Mod v1))
   Case 7
      R7 = 1
   Case 9
      R7 = 2
   Case 10
      R7 = 3
   Case Else
      R7 = 9
   End Select
   R8 = 57.75
   F8 = 57.75
   R9 = (17.5 - (-96.0))
   F9 = (17.5 - (-96.0))
End Sub
