' 24HJ128GP502 device module: registers, bits, CONFIG settings and device facts.
' Registers from the PIC24HJ32GP302/304, PIC24HJ64GPX02/X04 and PIC24HJ128GPX02/X04
' data sheet (DS70293); RAM from $0800.

' device facts
#variable _core = 24
#variable _maxram = 8192
#variable _maxrom = 131072
#variable _xramstart = $0800
#variable _ports = 2
#variable _adc = 10
#variable _adres = 12
#variable _usart = 2
#variable _spi = 2
#variable _eeprom = 0
#variable _maxclock = 80000000

Module PIC24HJ128GP502

' special-function registers
System SPLIM As UShort Volatile Absolute $0020
System CORCON As UShort Volatile Absolute $0044
System SR As UShort Volatile Absolute $0042
System TBLPAG As UShort Volatile Absolute $0032
System PSVPAG As UShort Volatile Absolute $0034
System INTCON1 As UShort Volatile Absolute $0080
System INTCON2 As UShort Volatile Absolute $0082
System IFS0 As UShort Volatile Absolute $0084
System IFS1 As UShort Volatile Absolute $0086
System IFS3 As UShort Volatile Absolute $008A
System IFS4 As UShort Volatile Absolute $008C
System IEC0 As UShort Volatile Absolute $0094
System IEC1 As UShort Volatile Absolute $0096
System IEC3 As UShort Volatile Absolute $009A
System IEC4 As UShort Volatile Absolute $009C
System IPC0 As UShort Volatile Absolute $00A4
System IPC1 As UShort Volatile Absolute $00A6
System IPC2 As UShort Volatile Absolute $00A8
System IPC3 As UShort Volatile Absolute $00AA
System IPC4 As UShort Volatile Absolute $00AC
System IPC5 As UShort Volatile Absolute $00AE
System IPC6 As UShort Volatile Absolute $00B0
System IPC7 As UShort Volatile Absolute $00B2
System IPC8 As UShort Volatile Absolute $00B4
System IPC9 As UShort Volatile Absolute $00B6
System IPC10 As UShort Volatile Absolute $00B8
System IPC11 As UShort Volatile Absolute $00BA
System IPC12 As UShort Volatile Absolute $00BC
System IPC13 As UShort Volatile Absolute $00BE
System IPC14 As UShort Volatile Absolute $00C0
System IPC15 As UShort Volatile Absolute $00C2
System IPC16 As UShort Volatile Absolute $00C4
System IPC17 As UShort Volatile Absolute $00C6
System IPC18 As UShort Volatile Absolute $00C8
System IPC19 As UShort Volatile Absolute $00CA
System TMR1 As UShort Volatile Absolute $0100
System PR1 As UShort Volatile Absolute $0102
System T1CON As UShort Volatile Absolute $0104
System TMR2 As UShort Volatile Absolute $0106
System TMR3HLD As UShort Volatile Absolute $0108
System TMR3 As UShort Volatile Absolute $010A
System PR2 As UShort Volatile Absolute $010C
System PR3 As UShort Volatile Absolute $010E
System T2CON As UShort Volatile Absolute $0110
System T3CON As UShort Volatile Absolute $0112
System TMR4 As UShort Volatile Absolute $0114
System TMR5HLD As UShort Volatile Absolute $0116
System TMR5 As UShort Volatile Absolute $0118
System PR4 As UShort Volatile Absolute $011A
System PR5 As UShort Volatile Absolute $011C
System T4CON As UShort Volatile Absolute $011E
System T5CON As UShort Volatile Absolute $0120
System OC1RS As UShort Volatile Absolute $0180
System OC1R As UShort Volatile Absolute $0182
System OC1CON As UShort Volatile Absolute $0184
System OC2RS As UShort Volatile Absolute $0186
System OC2R As UShort Volatile Absolute $0188
System OC2CON As UShort Volatile Absolute $018A
System OC3RS As UShort Volatile Absolute $018C
System OC3R As UShort Volatile Absolute $018E
System OC3CON As UShort Volatile Absolute $0190
System OC4RS As UShort Volatile Absolute $0192
System OC4R As UShort Volatile Absolute $0194
System OC4CON As UShort Volatile Absolute $0196
System U1MODE As UShort Volatile Absolute $0220
System U1STA As UShort Volatile Absolute $0222
System U1TXREG As UShort Volatile Absolute $0224
System U1RXREG As UShort Volatile Absolute $0226
System U1BRG As UShort Volatile Absolute $0228
System U2MODE As UShort Volatile Absolute $0230
System U2STA As UShort Volatile Absolute $0232
System U2TXREG As UShort Volatile Absolute $0234
System U2RXREG As UShort Volatile Absolute $0236
System U2BRG As UShort Volatile Absolute $0238
System SPI1STAT As UShort Volatile Absolute $0240
System SPI1CON1 As UShort Volatile Absolute $0242
System SPI1CON2 As UShort Volatile Absolute $0244
System SPI1BUF As UShort Volatile Absolute $0248
System ADC1BUF0 As UShort Volatile Absolute $0300
System AD1CON1 As UShort Volatile Absolute $0320
System AD1CON2 As UShort Volatile Absolute $0322
System AD1CON3 As UShort Volatile Absolute $0324
System AD1CHS123 As UShort Volatile Absolute $0326
System AD1CHS0 As UShort Volatile Absolute $0328
System AD1PCFGL As UShort Volatile Absolute $032C
System AD1CSSL As UShort Volatile Absolute $0330
System TRISA As UShort Volatile Absolute $02C0
System Port PORTA As UShort Volatile Absolute $02C2
System Port LATA As UShort Volatile Absolute $02C4
System ODCA As UShort Volatile Absolute $02C6
System TRISB As UShort Volatile Absolute $02C8
System Port PORTB As UShort Volatile Absolute $02CA
System Port LATB As UShort Volatile Absolute $02CC
System ODCB As UShort Volatile Absolute $02CE
System RCON As UShort Volatile Absolute $0740
System OSCCON As UShort Volatile Absolute $0742
System CLKDIV As UShort Volatile Absolute $0744
System PLLFBD As UShort Volatile Absolute $0746
System OSCTUN As UShort Volatile Absolute $0748
System NVMCON As UShort Volatile Absolute $0760
System NVMKEY As UShort Volatile Absolute $0766
System PMD1 As UShort Volatile Absolute $0770
System PMD2 As UShort Volatile Absolute $0772
System PMD3 As UShort Volatile Absolute $0774
System RPINR0 As UShort Volatile Absolute $0680
System RPINR18 As UShort Volatile Absolute $06A4
System RPINR19 As UShort Volatile Absolute $06A6
System RPINR20 As UShort Volatile Absolute $06A8
System RPINR21 As UShort Volatile Absolute $06AA
System RPOR0 As UShort Volatile Absolute $06C0
System RPOR1 As UShort Volatile Absolute $06C2
System RPOR2 As UShort Volatile Absolute $06C4
System RPOR3 As UShort Volatile Absolute $06C6
System RPOR4 As UShort Volatile Absolute $06C8
System RPOR5 As UShort Volatile Absolute $06CA
System RPOR6 As UShort Volatile Absolute $06CC
System RPOR7 As UShort Volatile Absolute $06CE

' register bits
Public Dim TRISA0 As TRISA.0
Public Dim RA0 As PORTA.0
Public Dim LATA0 As LATA.0
Public Dim TRISA1 As TRISA.1
Public Dim RA1 As PORTA.1
Public Dim LATA1 As LATA.1
Public Dim TRISA2 As TRISA.2
Public Dim RA2 As PORTA.2
Public Dim LATA2 As LATA.2
Public Dim TRISA3 As TRISA.3
Public Dim RA3 As PORTA.3
Public Dim LATA3 As LATA.3
Public Dim TRISA4 As TRISA.4
Public Dim RA4 As PORTA.4
Public Dim LATA4 As LATA.4
Public Dim TRISB0 As TRISB.0
Public Dim RB0 As PORTB.0
Public Dim LATB0 As LATB.0
Public Dim TRISB1 As TRISB.1
Public Dim RB1 As PORTB.1
Public Dim LATB1 As LATB.1
Public Dim TRISB2 As TRISB.2
Public Dim RB2 As PORTB.2
Public Dim LATB2 As LATB.2
Public Dim TRISB3 As TRISB.3
Public Dim RB3 As PORTB.3
Public Dim LATB3 As LATB.3
Public Dim TRISB4 As TRISB.4
Public Dim RB4 As PORTB.4
Public Dim LATB4 As LATB.4
Public Dim TRISB5 As TRISB.5
Public Dim RB5 As PORTB.5
Public Dim LATB5 As LATB.5
Public Dim TRISB6 As TRISB.6
Public Dim RB6 As PORTB.6
Public Dim LATB6 As LATB.6
Public Dim TRISB7 As TRISB.7
Public Dim RB7 As PORTB.7
Public Dim LATB7 As LATB.7
Public Dim TRISB8 As TRISB.8
Public Dim RB8 As PORTB.8
Public Dim LATB8 As LATB.8
Public Dim TRISB9 As TRISB.9
Public Dim RB9 As PORTB.9
Public Dim LATB9 As LATB.9
Public Dim TRISB10 As TRISB.10
Public Dim RB10 As PORTB.10
Public Dim LATB10 As LATB.10
Public Dim TRISB11 As TRISB.11
Public Dim RB11 As PORTB.11
Public Dim LATB11 As LATB.11
Public Dim TRISB12 As TRISB.12
Public Dim RB12 As PORTB.12
Public Dim LATB12 As LATB.12
Public Dim TRISB13 As TRISB.13
Public Dim RB13 As PORTB.13
Public Dim LATB13 As LATB.13
Public Dim TRISB14 As TRISB.14
Public Dim RB14 As PORTB.14
Public Dim LATB14 As LATB.14
Public Dim TRISB15 As TRISB.15
Public Dim RB15 As PORTB.15
Public Dim LATB15 As LATB.15
Public Dim T1ON As T1CON.15
Public Dim T2ON As T2CON.15
Public Dim T3ON As T3CON.15
Public Dim T4ON As T4CON.15
Public Dim T5ON As T5CON.15
Public Dim ADON As AD1CON1.15
Public Dim SAMP As AD1CON1.1
Public Dim DONE As AD1CON1.0
Public Dim U1ON As U1MODE.15
Public Dim U1URXEN As U1STA.12
Public Dim U1UTXEN As U1STA.10
Public Dim U1UTXBF As U1STA.9
Public Dim U1TRMT As U1STA.8
Public Dim U1OERR As U1STA.1
Public Dim U1URXDA As U1STA.0
Public Dim U2ON As U2MODE.15
Public Dim U2URXEN As U2STA.12
Public Dim U2UTXEN As U2STA.10
Public Dim U2UTXBF As U2STA.9
Public Dim U2TRMT As U2STA.8
Public Dim U2OERR As U2STA.1
Public Dim U2URXDA As U2STA.0

' configuration settings: Config NAME = VALUE writes CONFIG NAME = VALUE
Public Config FNOSC(FNOSC) = {FRC, FRCPLL, PRI, PRIPLL, SOSC, LPRC, FRCDIV16, LPRCDIVN}
Public Config IESO(IESO) = {OFF, ON}
Public Config POSCMD(POSCMD) = {EC, XT, HS, NONE}
Public Config OSCIOFNC(OSCIOFNC) = {ON, OFF}
Public Config IOL1WAY(IOL1WAY) = {OFF, ON}
Public Config FCKSM(FCKSM) = {CSECME, CSECMD, CSDCMD}
Public Config FWDTEN(FWDTEN) = {OFF, ON}
Public Config WINDIS(WINDIS) = {ON, OFF}
Public Config JTAGEN(JTAGEN) = {OFF, ON}
Public Config ICS(ICS) = {PGD3, PGD2, PGD1}
Public Config GWRP(GWRP) = {ON, OFF}
Public Config GSS(GSS) = {HIGH, STD, OFF}

End Module
